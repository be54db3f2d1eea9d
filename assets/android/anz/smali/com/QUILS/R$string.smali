.class public final Lcom/QUILS/R$string;
.super Ljava/lang/Object;
.source "R.java"

.annotation system Ldalvik/annotation/EnclosingClass;
    value = Lcom/QUILS/R;
.end annotation

.annotation system Ldalvik/annotation/InnerClass;
    accessFlags = 0x19
    name = "string"
.end annotation

.field public static final app_name:I = 0x7f030000

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method

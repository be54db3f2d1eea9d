.class public final Lcom/QUILS/R$style;
.super Ljava/lang/Object;
.source "R.java"

.annotation system Ldalvik/annotation/EnclosingClass;
    value = Lcom/QUILS/R;
.end annotation

.annotation system Ldalvik/annotation/InnerClass;
    accessFlags = 0x19
    name = "style"
.end annotation

.field public static final AppTheme:I = 0x7f040000

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method

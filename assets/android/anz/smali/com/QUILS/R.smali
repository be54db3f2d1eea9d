.class public final Lcom/QUILS/R;
.super Ljava/lang/Object;
.source "R.java"

.annotation system Ldalvik/annotation/MemberClasses;
    value = {
        Lcom/QUILS/R$drawable;,
        Lcom/QUILS/R$string;,
        Lcom/QUILS/R$style;
    }
.end annotation

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method

// The form run time in one include.
#pragma once

#include "platform/ui/application.h"
#include "platform/ui/code_edit.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/lists.h"
#include "platform/ui/media.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

// What a test sees of Qt widgets and pictures, kept out of the tests that are
// compiled with the GBK flag (Qt's headers cannot be).
#pragma once

#include "platform/ui/types.h"

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

// The widget's rectangle in its parent while it is shown.
std::optional<platform::ui::Rect> shownRect(const QWidget* widget);
// The colour at x, y of a PNG picture as 0xRRGGBB; nullopt outside or unreadable.
std::optional<std::uint32_t> pixelOfPng(const std::string& png, int x, int y);

#pragma once

#include <string_view>

// The file of embed_sample_program as built.
std::string_view embeddedSample();

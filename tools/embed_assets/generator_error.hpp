#pragma once

#include "generator_kit.hpp"

namespace embed_assets {

using generator_kit::Error;

}  // namespace embed_assets

#pragma once

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Format.h"
#include "engine/math/Geometry.h"

#pragma once

// Everything that writing a component takes.

#include "engine/scene/GameObject.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "engine/system/Time.h"

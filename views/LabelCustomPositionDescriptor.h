#pragma once

// The descriptor of one displayed label position lives with the shared constants.
#include "data/Constants.h"

#include "views/Label.h"

Label::~Label() = default;

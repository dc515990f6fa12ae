#include "views/LabelizedView.h"

LabelizedView::~LabelizedView() = default;

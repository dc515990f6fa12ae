#include "views/GenericView.h"

GenericView::~GenericView() {
    delete viewName;
}

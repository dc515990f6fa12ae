/*
 * Forwards the year chosen in the Years menu straight to the map model.
 */
#include "shell/YearsMenuController.h"

#include "render/MapModel.h"

void YearsMenuController::changeYear(int year) {
    model.setYear(year);
}

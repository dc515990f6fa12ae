#include "pal/label.h"

#include "pal/util.h"

namespace pal {

Label::Label(double x[4], double y[4], double alpha, const char* featureId, const char* layerName,
             const PalGeometry* geometry)
    : rotation(alpha), featureId(copyText(featureId)), layerName(copyText(layerName)), geometry(geometry) {
    for (int i = 0; i < 4; ++i) {
        this->x[i] = x[i];
        this->y[i] = y[i];
    }
}

Label::~Label() {
    delete[] featureId;
    delete[] layerName;
}

}  // namespace pal

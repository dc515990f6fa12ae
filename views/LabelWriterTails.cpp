// The class tails of the label records through the view-file writer. They
// belong with the writer, which brings the bodies; until then they write
// nothing.

#include "views/CityLabel.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/SeaLabel.h"

void PoliticalTerritoryLabel::writeCustom(OrvantisWriter&) const {}
void CityLabel::writeCustom(OrvantisWriter&) const {}
void SeaLabel::writeCustom(OrvantisWriter&) const {}
void CustomSiteLabel::writeCustom(OrvantisWriter&) const {}
void CustomLabel::writeCustom(OrvantisWriter&) const {}

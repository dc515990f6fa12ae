// The class tails of the label records through the view-file writer, after
// the fields every label writes (OrvantisIO::writeLabel).

#include "data/City.h"
#include "data/LabelizedSea.h"
#include "data/PoliticalTerritory.h"
#include "data/YearCity.h"
#include "views/CityLabel.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/OrvantisWriter.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/SeaLabel.h"
#include "views/Site.h"

namespace {

// The presence flag is written first, then the value under the same key only when present;
// endWriteOptional closes the optional in both cases.
void writeOptionalText(OrvantisWriter& writer, std::string const& key, std::string const* text) {
    writer.beginWriteOptional(key, text != nullptr);
    if (text != nullptr) writer.writeString(key, *text);
    writer.endWriteOptional();
}

}  // namespace

// The territory id is always written; a null text or long text is written as absent, not as an
// empty string.
void PoliticalTerritoryLabel::writeCustom(OrvantisWriter& writer) const {
    writer.writeString("territory_id", territory->getId());
    writeOptionalText(writer, "text", text);
    writeOptionalText(writer, "longtext", longText);
}

// The id written is that of the city the year city belongs to, reached through getCity, not an id
// of the year city.
void CityLabel::writeCustom(OrvantisWriter& writer) const {
    writer.writeString("city_id", yearCity->getCity()->getId());
}

// Only the sea part's id is written, so the label is tied to its sea when read back.
void SeaLabel::writeCustom(OrvantisWriter& writer) const { writer.writeString("sea_id", sea->getId()); }

// The bookmark is recorded by the site's own id field.
void CustomSiteLabel::writeCustom(OrvantisWriter& writer) const { writer.writeString("site_id", site->id); }

// Writes the free text, then the point size; a custom label has no data-model object to refer to.
void CustomLabel::writeCustom(OrvantisWriter& writer) const {
    writer.writeString("text", text);
    writer.writeInt("fontSize", fontSize);
}

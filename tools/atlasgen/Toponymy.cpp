/*
 * Builds names for entities, provinces, regions, cities and sea parts from roots drawn once in the
 * constructor. Each query then derives the forms from the stored root, the id's residues and the
 * year, without further randomness, so repeated calls give the same names. German names before
 * 1200 go through the archaic form. Roots are drawn in a fixed order: entities, cells, regions,
 * cities, seas. Changing any count therefore shifts every later root.
 */
#include "tools/atlasgen/Toponymy.h"

namespace {

// pick indexes these lists modulo their size: pick(LAND_ENDINGS, 11) gives index 3, "au".
const std::vector<std::string> LAND_ENDINGS = {"land", "mark", "ien", "au", "stein", "wald", "reich", "feld"};
const std::vector<std::string> PLACE_ENDINGS = {"burg", "berg", "heim", "hausen", "dorf", "stein", "feld", "au",
                                                "ach", "tal", "furt", "brück", "hof", "rode", "ingen", "wald"};
const std::vector<std::string> REGION_ENDINGS = {"gau", "land", "er Land", "au"};

std::string pick(std::vector<std::string> const& list, int index) {
    return list[static_cast<size_t>(index) % list.size()];
}

}  // namespace

Toponymy::Toponymy(PoliticalHistory const& history, int cellCount, int regionCount, int cityCount, int seaPartCount,
                   Random const& random)
    : history(history) {
    NameGenerator generator(random.fork(6));
    // City choices use a separate fork, so they never shift the sequence of roots.
    Random rnd = random.fork(7);
    for (size_t e = 0; e < history.entities().size(); ++e) entityRoots.push_back(generator.root());
    for (int c = 0; c < cellCount; ++c) cellRoots.push_back(generator.root());
    for (int r = 0; r < regionCount; ++r) regionRoots.push_back(generator.root());
    for (int c = 0; c < cityCount; ++c) {
        // The suffix is range(0, 99) modulo 16. By default there is no later root, renamedIn 9999
        // so no rename takes effect, and no variants.
        CityRoots roots{generator.root(), pick(PLACE_ENDINGS, rnd.range(0, 99)), "", 9999, 0};
        if (rnd.chance(0.15)) {
            roots.laterRoot = generator.root();
            // About 15% of cities are renamed, in a century year from 600 to 1900.
            roots.renamedIn = rnd.range(6, 19) * 100;
        }
        double v = rnd.uniform();
        // v below 0.1 gives two variants (10%), below 0.35 one (25%), otherwise none.
        roots.variantCount = v < 0.1 ? 2 : (v < 0.35 ? 1 : 0);
        cityRoots.push_back(roots);
    }
    for (int s = 0; s < seaPartCount; ++s) seaRoots.push_back(generator.root());
}

std::string Toponymy::german(std::string const& text, int year) const {
    return year < 1200 ? NameGenerator::archaic(text) : text;
}

Toponymy::Forms Toponymy::entity(int id, int year, Language language, int provinces) const {
    PoliticalHistory::Entity const& e = history.entity(id);
    // Entity ids start at 1, as in history.entity, hence id - 1.
    std::string const& root = entityRoots[static_cast<size_t>(id - 1)];
    Forms forms;
    // Language value 3 gets the Latin forms; every other value gets German ones.
    bool latin = language == 3;
    switch (e.kind) {
    case PoliticalHistory::SOVEREIGN:
    case PoliticalHistory::DEPENDENT: {
        std::string shortName = latin ? NameGenerator::latin(root) : german(root + pick(LAND_ENDINGS, id), year);
        forms.shortName = shortName;
        if (latin) {
            static const std::vector<std::string> titles = {"Regnum ", "Ducatus de ", "Imperium ", "Comitatus ",
                                                            "Principatus ", "Marchia "};
            // The title index id + year/300 changes at multiples of 300: id 4 in 1500 gives 9,
            // "Comitatus ", and from 1800 it gives 10, "Principatus ".
            forms.longName = (e.kind == PoliticalHistory::DEPENDENT ? std::string("Marchia ") : pick(titles, id + year / 300)) + shortName;
        } else if (e.kind == PoliticalHistory::DEPENDENT) {
            forms.longName = (id % 2 ? "Markgrafschaft " : "Herzogtum von ") + shortName;
        } else if (provinces == 1) {
            forms.longName = "Freie Reichsstadt " + shortName;
        } else if (year >= 1800 && id % 3 == 0) {
            forms.longName = "Republik " + shortName;
        } else {
            static const std::vector<std::string> titles = {"Königreich ", "Herzogtum von ", "Grafschaft d'",
                                                            "Fürstentum ", "Kaiserreich ", "Königreich Nieder-"};
            forms.longName = pick(titles, id + year / 400) + shortName;
        }
        // Variants depend on the id alone, so an entity keeps them in every century.
        if (id % 5 == 1) forms.variants.push_back(latin ? root + "land" : NameGenerator::latin(root));
        if (id % 7 == 3) forms.variants.push_back(NameGenerator::upper(shortName));
        break;
    }
    case PoliticalHistory::PEOPLE: {
        std::string people = latin ? NameGenerator::latin(root) : root + "er";
        // Ids divisible by 4 get the upper-case people name.
        if (id % 4 == 0) people = NameGenerator::upper(people);
        forms.shortName = people;
        forms.longName = latin ? "Gens " + people : (id % 2 ? "Volk der " : "Stamm der ") + people;
        break;
    }
    case PoliticalHistory::SUPRANATIONAL: {
        forms.shortName = latin ? "Foedus " + NameGenerator::latin(root) : root + "er Bund";
        forms.longName = latin ? forms.shortName : "Liga von " + root + "en";
        // The variant is the league's name in the other language.
        forms.variants.push_back(latin ? root + "er Bund" : "Foedus " + NameGenerator::latin(root));
        break;
    }
    }
    return forms;
}

Toponymy::Forms Toponymy::region(int region, int year, Language language) const {
    std::string const& root = regionRoots[static_cast<size_t>(region)];
    Forms forms;
    if (language == 3) {
        forms.shortName = NameGenerator::latin(root);
        forms.longName = (region % 2 ? "Dioecesis " : "Provincia ") + forms.shortName;
    } else {
        forms.shortName = german(root + pick(REGION_ENDINGS, region), year);
        // Residue 0 gives Bistum, 1 Provinz and 2 Gau: region 4 becomes "Provinz ...".
        forms.longName = (region % 3 == 0 ? "Bistum " : (region % 3 == 1 ? "Provinz " : "Gau ")) + forms.shortName;
    }
    return forms;
}

Toponymy::Forms Toponymy::province(int cell, int year, Language language) const {
    std::string const& root = cellRoots[static_cast<size_t>(cell)];
    Forms forms;
    if (language == 3) {
        forms.shortName = NameGenerator::latin(root);
        // Only cells divisible by 3 get a long Latin name; other cells leave it unset.
        if (cell % 3 == 0) forms.longName = "Comitatus " + forms.shortName;
    } else {
        // The ending index is cell*7+3 modulo 16: cell 2 gives 17, "berg"; cell 0 gives 3,
        // "hausen".
        std::string base = root + pick(PLACE_ENDINGS, cell * 7 + 3);
        forms.shortName = german(base, year);
        if (cell % 3 == 0) forms.longName = "Grafschaft " + forms.shortName;
        else if (cell % 11 == 5) forms.longName = (cell % 2 ? "Ober-" : "Nieder-") + forms.shortName;
        if (cell % 10 == 7) forms.variants.push_back(NameGenerator::latin(root));
    }
    return forms;
}

Toponymy::Forms Toponymy::city(int city, int year) const {
    CityRoots const& roots = cityRoots[static_cast<size_t>(city)];
    Forms forms;
    std::string early = roots.root + roots.suffix;
    // From renamedIn on, the later root and suffix are used without archaising; before, the early
    // name, archaic before 1200.
    forms.shortName = year >= roots.renamedIn ? roots.laterRoot + roots.suffix : german(early, year);
    if (roots.variantCount >= 1) forms.variants.push_back(NameGenerator::latin(roots.root) + "um");
    // The second variant is the early name after a rename and its upper form before.
    if (roots.variantCount >= 2) forms.variants.push_back(year >= roots.renamedIn ? early : NameGenerator::upper(early));
    return forms;
}

std::string Toponymy::cityTableName(int city) const {
    // The table name is always the early root and suffix, with no rename or archaic form.
    return cityRoots[static_cast<size_t>(city)].root + cityRoots[static_cast<size_t>(city)].suffix;
}

std::string Toponymy::sea(int part, bool inland, int year) const {
    std::string const& root = seaRoots[static_cast<size_t>(part)];
    // Inland parts are "Meer von ..." before 1000 and "...er See" from 1000 on.
    if (inland) return year < 1000 ? "Meer von " + root : root + "er See";
    // Other parts choose a pattern by part%5, and three of the patterns change with the year.
    switch (part % 5) {
    case 0: return year < 1000 ? "Meer der " + root + "en" : root + "meer";
    case 1: return "Golf von " + root;
    case 2: return year < 1400 ? "Bucht von " + root : root + "er Bucht";
    case 3: return NameGenerator::upper(root + "ozean");
    default: return "Ozean der " + root + "en";
    }
}

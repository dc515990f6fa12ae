// icons: draws the five tool icons of the main map's palette (information,
// hand, zoom, pin, label) as 64 x 64 XPM sources with one character per pixel
// and a fixed palette of 17 colours. The output is committed; --check compares
// the committed files with what this program draws, so they cannot drift apart.
//
// Each icon is a list of shapes given by signed distance functions (negative
// inside); every pixel is sampled 4 x 4 times, each sample takes the colour of
// the topmost shape that covers it (its outline when within half the line
// width of the edge, else its fill), and the mean colour of the samples is
// snapped to the nearest palette colour. Nothing depends on the machine.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int SIDE = 64;
const int SAMPLES = 4;  // per pixel side

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const Rgb BACKGROUND = {0xF2, 0xF2, 0xF2};
const Rgb INK = {0x20, 0x20, 0x20};
const Rgb ACCENT = {0x3C, 0x6E, 0xB4};
const Rgb LENS = {0xDC, 0xE8, 0xF6};

// Background, then eight steps towards the ink and eight towards the accent:
// 17 colours, enough for smooth edges of two inks over one background.
std::vector<Rgb> palette() {
    std::vector<Rgb> colours{BACKGROUND};
    for (int k = 1; k <= 8; ++k) {
        colours.push_back(mix(BACKGROUND, INK, k / 8.0));
    }
    for (int k = 1; k <= 8; ++k) {
        colours.push_back(mix(BACKGROUND, ACCENT, k / 8.0));
    }
    return colours;
}

const char KEYS[] = ".abcdefgh12345678";

using Distance = std::function<double(double, double)>;

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax;
    double dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

Distance circle(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

Distance capsule(double ax, double ay, double bx, double by, double r) {
    return [=](double x, double y) { return segmentDistance(x, y, ax, ay, bx, by) - r; };
}

Distance roundedBox(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        double qx = std::abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
        double qy = std::abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    };
}

Distance polygon(std::vector<std::pair<double, double>> points) {
    return [=](double x, double y) {
        double nearest = 1e9;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            nearest = std::min(nearest, segmentDistance(x, y, xi, yi, xj, yj));
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

Distance unite(std::vector<Distance> parts) {
    return [=](double x, double y) {
        double d = 1e9;
        for (Distance const& part : parts) {
            d = std::min(d, part(x, y));
        }
        return d;
    };
}

struct Shape {
    Distance distance;
    Rgb fill;
    double outline;  // line width; 0 for none
};

struct Icon {
    char const* name;  // file and variable stem
    std::vector<Shape> shapes;
};

std::vector<Icon> icons() {
    return {
        {"select",
         {{polygon({{18, 8}, {18, 50}, {28, 41}, {35, 57}, {42, 54}, {35, 38}, {48, 38}}), ACCENT, 3}}},
        {"map_move",
         {{unite({roundedBox(19, 30, 47, 56, 9), capsule(24, 33, 24, 15, 3.6), capsule(31, 31, 31, 10, 3.6),
                  capsule(38, 31, 38, 12, 3.6), capsule(44.5, 34, 44.5, 19, 3.4), capsule(23, 46, 12, 34, 3.6)}),
           ACCENT, 2.5}}},
        {"zoom",
         {{capsule(37, 37, 54, 54, 4.5), INK, 0}, {circle(26, 26, 16), LENS, 4.5}}},
        {"pin",
         {{capsule(32, 30, 32, 58, 1.6), INK, 0}, {circle(32, 19, 12), ACCENT, 2.5}}},
        {"txt_add",
         {{unite({capsule(8, 57, 21, 21, 3.2), capsule(21, 21, 34, 57, 3.2), capsule(13.5, 45, 28.5, 45, 3)}),
           INK, 0},
          {unite({capsule(48, 8, 48, 32, 3), capsule(36, 20, 60, 20, 3)}), ACCENT, 0}}},
    };
}

Rgb sampleColour(Icon const& icon, double x, double y) {
    Rgb colour = BACKGROUND;
    for (Shape const& shape : icon.shapes) {
        double d = shape.distance(x, y);
        if (shape.outline > 0 && std::abs(d) <= shape.outline / 2) {
            colour = INK;
        } else if (d < 0) {
            colour = shape.fill;
        }
    }
    return colour;
}

int nearestKey(std::vector<Rgb> const& colours, Rgb c) {
    int best = 0;
    double bestDistance = 1e18;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        double d = std::pow(colours[i].r - c.r, 2) + std::pow(colours[i].g - c.g, 2) + std::pow(colours[i].b - c.b, 2);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(c.r)), int(std::lround(c.g)),
                  int(std::lround(c.b)));
    return text;
}

std::string draw(Icon const& icon) {
    std::vector<Rgb> colours = palette();
    std::ostringstream out;
    out << "/* XPM */\n"
        << "// Tool icon drawn by tools/icons; regenerate rather than edit.\n"
        << "static const char* " << icon.name << "_xpm[] = {\n"
        << "\"" << SIDE << " " << SIDE << " " << colours.size() << " 1\",\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out << "\"" << KEYS[i] << " c " << hex(colours[i]) << "\",\n";
    }
    for (int row = 0; row < SIDE; ++row) {
        out << "\"";
        for (int column = 0; column < SIDE; ++column) {
            Rgb sum = {0, 0, 0};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    Rgb c = sampleColour(icon, column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            double n = SAMPLES * SAMPLES;
            out << KEYS[nearestKey(colours, {sum.r / n, sum.g / n, sum.b / n})];
        }
        out << (row + 1 < SIDE ? "\",\n" : "\"};\n");
    }
    return out.str();
}

std::string readFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "--write" && std::string(argv[1]) != "--check")) {
        std::cerr << "usage: icons --write DIR | --check DIR\n";
        return 2;
    }
    bool check = std::string(argv[1]) == "--check";
    std::string dir = argv[2];
    int stale = 0;
    for (Icon const& icon : icons()) {
        std::string path = dir + "/" + icon.name + ".xpm";
        std::string text = draw(icon);
        if (check) {
            if (readFile(path) != text) {
                std::cerr << "icons: " << path << " differs from what tools/icons draws\n";
                ++stale;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary);
        out << text;
        if (!out.flush()) {
            std::cerr << "icons: cannot write " << path << "\n";
            return 1;
        }
    }
    return stale ? 1 : 0;
}

/*
 * Turns particle XML into a ParticleConfig and maps its blend factor pair to a blend mode.
 * fromFile loads the bytes and passes them to parse, which indexes the root's child elements by
 * lower-case name and copies their values over the struct's defaults. Range checks follow once the
 * fields are read. A bad number costs only its own field, while an unreadable file, broken XML or
 * a wrong root yields no config.
 */
#include "platform/display/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/util/Log.h"

namespace zt {
namespace {

constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 0x0302;
constexpr int kGlOneMinusSrcAlpha = 0x0303;

// The cast to unsigned char matters: tolower is undefined for negative char values, which bytes
// beyond ASCII can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The root's children by lower-case name (the first of a name wins).
class Elements {
public:
    // The stored nodes are only handles into the parsed document, so the xml_document must outlive
    // this object.
    explicit Elements(const pugi::xml_node& root) {
        for (auto child : root.children())
            if (child.type() == pugi::node_element) _byName.emplace(lower(child.name()), child);
    }

    // An unknown name gives an empty node, which tests false.
    pugi::xml_node find(std::string_view name) const {
        auto it = _byName.find(lower(name));
        return it == _byName.end() ? pugi::xml_node() : it->second;
    }

    // Reads attribute `attr` of element `name`; `value` keeps its default
    // when the element is missing or the text is no finite number.
    void read(std::string_view name, const char* attr, float& value) const {
        auto node = find(name);
        if (!node) return;
        // Attribute names are matched exactly; only element names are folded to lower case.
        auto a = node.attribute(attr);
        if (!a) return;
        float parsed = 0;
        if (!toFloat(a.value(), parsed)) {
            ZT_TRACE("ParticleConfig.parse", "ignored a bad number in <", node.name(), " ", attr, ">");
            return;
        }
        value = parsed;
    }
    void read(std::string_view name, float& value) const { read(name, "value", value); }
    // Goes through float, so a fraction is cut off: "12.7" reads as 12. The clamp keeps the cast
    // back within the range of int.
    void read(std::string_view name, int& value) const {
        float f = static_cast<float>(value);
        read(name, "value", f);
        value = static_cast<int>(std::clamp(f, -1e9f, 1e9f));
    }
    void readColor(std::string_view name, ParticleColor& c) const {
        read(name, "red", c.r);
        read(name, "green", c.g);
        read(name, "blue", c.b);
        read(name, "alpha", c.a);
    }

private:
    // Accepts a number only if it fills the whole text apart from surrounding white space: " +2.5
    // " gives 2.5, while "12px" and an empty text fail. On failure `out` is left alone.
    static bool toFloat(const char* text, float& out) {
        std::string_view s(text);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        // from_chars takes neither leading spaces nor a plus sign, so both are removed first.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // from_chars also reads "inf" and "nan", hence the extra test for a finite value.
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return false;
        // Larger magnitudes are refused like bad text, so the field keeps its default.
        if (std::fabs(d) > 1e9) return false;
        out = static_cast<float>(d);
        return true;
    }

    std::map<std::string, pugi::xml_node> _byName;
};

// The plain numbers of the format: element, attribute, field. Element names
// are matched without regard to case; where a field has two spellings the
// later entry wins when a file has both.
struct FloatField {
    // Pairs a place in the XML with a pointer to the member it fills, so one loop in parse can
    // read all rows.
    const char* element;
    const char* attribute;
    float ParticleConfig::*member;
};
// A row whose element is missing leaves its field alone, so an absent second spelling does not
// wipe out what the first one set. A new plain float setting needs just a row here.
constexpr FloatField kFloatFields[] = {
    {"particleLifeSpan", "value", &ParticleConfig::lifespan},
    {"particleLifespanVariance", "value", &ParticleConfig::lifespanVariance},
    {"startParticleSize", "value", &ParticleConfig::startSize},
    {"startParticleSizeVariance", "value", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", "value", &ParticleConfig::endSize},
    {"finishParticleSizeVariance", "value", &ParticleConfig::endSizeVariance},
    {"sourcePosition", "x", &ParticleConfig::emitterX},
    {"sourcePosition", "y", &ParticleConfig::emitterY},
    {"sourcePositionVariance", "x", &ParticleConfig::emitterXVariance},
    {"sourcePositionVariance", "y", &ParticleConfig::emitterYVariance},
    {"angle", "value", &ParticleConfig::angle},
    {"angleVariance", "value", &ParticleConfig::angleVariance},
    {"speed", "value", &ParticleConfig::speed},
    {"speedVariance", "value", &ParticleConfig::speedVariance},
    {"gravity", "x", &ParticleConfig::gravityX},
    {"gravity", "y", &ParticleConfig::gravityY},
    {"radialAcceleration", "value", &ParticleConfig::radialAcceleration},
    {"radialAccelerationVariance", "value", &ParticleConfig::radialAccelerationVariance},
    {"radialAccelVariance", "value", &ParticleConfig::radialAccelerationVariance},
    {"tangentialAcceleration", "value", &ParticleConfig::tangentialAcceleration},
    {"tangentialAccelerationVariance", "value", &ParticleConfig::tangentialAccelerationVariance},
    {"tangentialAccelVariance", "value", &ParticleConfig::tangentialAccelerationVariance},
    {"maxRadius", "value", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", "value", &ParticleConfig::maxRadiusVariance},
    {"minRadius", "value", &ParticleConfig::minRadius},
    {"minRadiusVariance", "value", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", "value", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", "value", &ParticleConfig::rotatePerSecondVariance},
    {"rotationStart", "value", &ParticleConfig::rotationStart},
    {"rotationStartVariance", "value", &ParticleConfig::rotationStartVariance},
    {"rotationEnd", "value", &ParticleConfig::rotationEnd},
    {"rotationEndVariance", "value", &ParticleConfig::rotationEndVariance},
    {"duration", "value", &ParticleConfig::duration},
};

}  // namespace

// The struct's default factors give ADD. The pair one/one is not treated as additive: it falls
// through to the trace and is drawn as NORMAL. The trace is written on each call with an
// unsupported pair.
ParticleBlend ParticleConfig::blend() const {
    if (blendFuncSource == kGlSrcAlpha && blendFuncDestination == kGlOne) return ParticleBlend::ADD;
    if ((blendFuncSource == kGlOne || blendFuncSource == kGlSrcAlpha) &&
        blendFuncDestination == kGlOneMinusSrcAlpha)
        return ParticleBlend::NORMAL;
    ZT_TRACE("ParticleConfig.blend", "unsupported blend factors ", blendFuncSource, "/",
             blendFuncDestination, "; drawing with normal blending");
    return ParticleBlend::NORMAL;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml) {
    pugi::xml_document doc;
    // load_buffer works on its own copy and takes a length, so `xml` needs no terminating zero.
    auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        ZT_TRACE("ParticleConfig.parse", "not XML: ", result.description());
        return std::nullopt;
    }
    auto root = doc.document_element();
    if (lower(root.name()) != "particleemitterconfig") {
        ZT_TRACE("ParticleConfig.parse", "no particleEmitterConfig root");
        return std::nullopt;
    }

    Elements e(root);
    ParticleConfig c;
    // If the element lacks a name attribute, value() returns an empty string, so the name ends up
    // empty.
    if (auto tex = e.find("texture")) c.textureName = tex.attribute("name").value();

    // Read as a plain int and checked before the cast, so the enum holds only its two named
    // values; a file with 2 becomes gravity.
    int type = 0;
    e.read("emitterType", type);
    if (type != 0 && type != 1) {
        ZT_TRACE("ParticleConfig.parse", "unknown emitterType ", type, "; using gravity");
        type = 0;
    }
    c.emitterType = static_cast<EmitterType>(type);

    e.read("maxParticles", c.maxParticles);
    for (const FloatField& f : kFloatFields) e.read(f.element, f.attribute, c.*f.member);
    e.readColor("startColor", c.startColor);
    e.readColor("startColorVariance", c.startColorVariance);
    e.readColor("finishColor", c.endColor);
    e.readColor("finishColorVariance", c.endColorVariance);
    e.read("blendFuncSource", c.blendFuncSource);
    e.read("blendFuncDestination", c.blendFuncDestination);

    // 20000 becomes 10000 and -5 becomes 0.
    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlesLimit) {
        ZT_TRACE("ParticleConfig.parse", "maxParticles ", c.maxParticles, " out of range; clamped");
        c.maxParticles = std::clamp(c.maxParticles, 0, kMaxParticlesLimit);
    }
    // A lifespan of 0 is allowed; the emitter's rate is then 0 and nothing is born. Other negative
    // values, such as sizes or speeds, pass through unchanged.
    if (c.lifespan < 0) {
        ZT_TRACE("ParticleConfig.parse", "negative particleLifeSpan; using 0");
        c.lifespan = 0;
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfig::fromFile(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the XML parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ZT_TRACE("ParticleConfig.fromFile", "cannot read ", path.filename().string());
        return std::nullopt;
    }
    std::ostringstream s;
    // An empty file leaves an empty string, which parse rejects as not XML.
    s << in.rdbuf();
    return parse(s.str());
}

}  // namespace zt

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

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The root's children by lower-case name (the first of a name wins).
class Elements {
public:
    explicit Elements(const pugi::xml_node& root) {
        for (auto child : root.children())
            if (child.type() == pugi::node_element) _byName.emplace(lower(child.name()), child);
    }

    pugi::xml_node find(std::string_view name) const {
        auto it = _byName.find(lower(name));
        return it == _byName.end() ? pugi::xml_node() : it->second;
    }

    // Reads attribute `attr` of the first element among `names`; `value`
    // keeps its default when none is there or the text is no finite number.
    void read(std::initializer_list<std::string_view> names, const char* attr, float& value) const {
        for (auto name : names) {
            auto node = find(name);
            if (!node) continue;
            auto a = node.attribute(attr);
            if (!a) return;
            float parsed = 0;
            if (!toFloat(a.value(), parsed)) {
                ZT_TRACE("ParticleConfig.parse", "ignored a bad number in <", node.name(), " ", attr, ">");
                return;
            }
            value = parsed;
            return;
        }
    }
    void read(std::string_view name, float& value) const { read({name}, "value", value); }
    void read(std::string_view name, int& value) const {
        float f = static_cast<float>(value);
        read({name}, "value", f);
        value = static_cast<int>(std::clamp(f, -1e9f, 1e9f));
    }
    void readColor(std::string_view name, ParticleColor& c) const {
        read({name}, "red", c.r);
        read({name}, "green", c.g);
        read({name}, "blue", c.b);
        read({name}, "alpha", c.a);
    }

private:
    static bool toFloat(const char* text, float& out) {
        std::string_view s(text);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return false;
        if (std::fabs(d) > 1e9) return false;
        out = static_cast<float>(d);
        return true;
    }

    std::map<std::string, pugi::xml_node> _byName;
};

}  // namespace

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
    if (auto tex = e.find("texture")) c.textureName = tex.attribute("name").value();

    int type = 0;
    e.read("emitterType", type);
    if (type != 0 && type != 1) {
        ZT_TRACE("ParticleConfig.parse", "unknown emitterType ", type, "; using gravity");
        type = 0;
    }
    c.emitterType = static_cast<EmitterType>(type);

    e.read("maxParticles", c.maxParticles);
    e.read({"particleLifeSpan", "particleLifespan"}, "value", c.lifespan);
    e.read({"particleLifespanVariance", "particleLifeSpanVariance"}, "value", c.lifespanVariance);
    e.read("startParticleSize", c.startSize);
    e.read("startParticleSizeVariance", c.startSizeVariance);
    e.read("finishParticleSize", c.endSize);
    e.read("finishParticleSizeVariance", c.endSizeVariance);
    e.read({"sourcePosition"}, "x", c.emitterX);
    e.read({"sourcePosition"}, "y", c.emitterY);
    e.read({"sourcePositionVariance"}, "x", c.emitterXVariance);
    e.read({"sourcePositionVariance"}, "y", c.emitterYVariance);
    e.read("angle", c.angle);
    e.read("angleVariance", c.angleVariance);
    e.read("speed", c.speed);
    e.read("speedVariance", c.speedVariance);
    e.read({"gravity"}, "x", c.gravityX);
    e.read({"gravity"}, "y", c.gravityY);
    e.read("radialAcceleration", c.radialAcceleration);
    e.read({"radialAccelVariance", "radialAccelerationVariance"}, "value", c.radialAccelerationVariance);
    e.read("tangentialAcceleration", c.tangentialAcceleration);
    e.read({"tangentialAccelVariance", "tangentialAccelerationVariance"}, "value",
           c.tangentialAccelerationVariance);
    e.read("maxRadius", c.maxRadius);
    e.read("maxRadiusVariance", c.maxRadiusVariance);
    e.read("minRadius", c.minRadius);
    e.read("minRadiusVariance", c.minRadiusVariance);
    e.read("rotatePerSecond", c.rotatePerSecond);
    e.read("rotatePerSecondVariance", c.rotatePerSecondVariance);
    e.read("rotationStart", c.rotationStart);
    e.read("rotationStartVariance", c.rotationStartVariance);
    e.read("rotationEnd", c.rotationEnd);
    e.read("rotationEndVariance", c.rotationEndVariance);
    e.readColor("startColor", c.startColor);
    e.readColor("startColorVariance", c.startColorVariance);
    e.readColor("finishColor", c.endColor);
    e.readColor("finishColorVariance", c.endColorVariance);
    e.read("blendFuncSource", c.blendFuncSource);
    e.read("blendFuncDestination", c.blendFuncDestination);
    e.read("duration", c.duration);

    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlesLimit) {
        ZT_TRACE("ParticleConfig.parse", "maxParticles ", c.maxParticles, " out of range; clamped");
        c.maxParticles = std::clamp(c.maxParticles, 0, kMaxParticlesLimit);
    }
    if (c.lifespan < 0) {
        ZT_TRACE("ParticleConfig.parse", "negative particleLifeSpan; using 0");
        c.lifespan = 0;
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfig::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ZT_TRACE("ParticleConfig.fromFile", "cannot read ", path.filename().string());
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str());
}

}  // namespace zt

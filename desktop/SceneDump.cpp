/*
 * Walks the scene tree from the given root and writes it as one JSON document. Each node opens an
 * object, writes its own fields, then recurses into its children before closing, so the nesting in
 * the text is that of the tree.
 */
#include "desktop/SceneDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/scene/Node.h"
#include "engine/texture/Sprite.h"

namespace host {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void pair(Writer& w, const char* key, double a, double b) {
    w.Key(key);
    w.StartArray();
    w.Double(a);
    w.Double(b);
    w.EndArray();
}

// Expects a non-null node; the null root is handled by the caller. Every key must be followed by
// exactly one value, and recursion goes as deep as the tree.
void writeNode(Writer& w, eng::Node* node) {
    w.StartObject();
    w.Key("type");
    w.String(node->typeName());
    // The "file" key is written for sprites and classes derived from them, and left out for other
    // nodes.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        const std::string& file = sprite->getFileName();
        w.Key("file");
        w.String(file.data(), static_cast<rapidjson::SizeType>(file.size()));
    }
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("z");
    w.Int(node->getLocalZOrder());
    w.Key("globalZ");
    w.Double(node->getGlobalZOrder());
    pair(w, "position", node->getPositionX(), node->getPositionY());
    const eng::Size size = node->getContentSize();
    // The content rectangle is carried into world space, so parents' transforms count too. With no
    // other scaling or turning, a 100 by 50 node rotated by 90 degrees gives a box 50 wide and 100
    // high.
    const eng::Rect box = node->getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
    w.Key("box");
    w.StartArray();
    w.Double(box.origin.x);
    w.Double(box.origin.y);
    w.Double(box.size.width);
    w.Double(box.size.height);
    w.EndArray();
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Uint(node->getOpacity());
    pair(w, "scale", node->getScaleX(), node->getScaleY());
    w.Key("rotation");
    w.Double(node->getRotation());
    w.Key("actions");
    w.Uint64(node->getNumberOfRunningActions());
    w.Key("children");
    w.StartArray();
    for (const auto& child : node->getChildren()) writeNode(w, child.get());
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string dumpSceneJson(eng::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Further decimals are cut off, not rounded: 0.6667 is written as 0.666. This also hides tiny
    // float differences between dumps.
    w.SetMaxDecimalPlaces(3);
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    w.Key("scene");
    if (root)
        writeNode(w, root);
    else
        w.Null();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace host

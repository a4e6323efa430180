// Skeleton JSON parsing. Safe on any thread.
#include "engine/skeleton/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/json/BoundedJson.h"

namespace eng {
namespace {

using Value = rapidjson::Value;

// A missing key and a value of another type are treated alike: both give the fallback quietly, so
// "x": "5" reads as the fallback. Only structural errors make parse() fail.
float num(const Value& obj, const char* key, float fallback) {
    auto it = obj.FindMember(key);
    return (it != obj.MemberEnd() && it->value.IsNumber()) ? it->value.GetFloat() : fallback;
}

std::string str(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    return (it != obj.MemberEnd() && it->value.IsString()) ? it->value.GetString() : std::string();
}

// Returns nullopt_t so that parse() can store the reason and leave in a single return statement. A
// null error pointer just drops the reason.
std::nullopt_t fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// A timeline array; keys are sorted by time so lookups can scan forward.
bool readKeys(const Value& arr, const char* a, const char* b, std::vector<SkeletonData::Key>& out) {
    // Appends to out and may leave it half filled on failure, which does no harm because parse()
    // then discards the whole skeleton. A null b marks a one-value timeline, whose keys keep 0 as
    // their second value.
    if (!arr.IsArray()) return false;
    for (const Value& k : arr.GetArray()) {
        if (!k.IsObject()) return false;
        out.push_back({num(k, "time", 0), num(k, a, 0), b ? num(k, b, 0) : 0});
    }
    // The sort is stable, so keys with equal times stay in file order, and that order decides
    // which value holds from that moment on.
    std::stable_sort(out.begin(), out.end(), [](const auto& l, const auto& r) { return l.time < r.time; });
    return true;
}

}  // namespace

// Linear search; with duplicate names the earliest bone wins.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Bones are read first because slots and animations name them and are stored by bone index.
// Everything is built in a local, so a failure never hands out a partly read skeleton.
std::optional<SkeletonData> SkeletonData::parse(const std::string& json, std::string* error) {
    rapidjson::Document doc;
    if (!parseBoundedJson(doc, json) || !doc.IsObject()) return fail(error, "not a JSON object");

    SkeletonData d;
    auto bones = doc.FindMember("bones");
    if (bones == doc.MemberEnd() || !bones->value.IsArray()) return fail(error, "no bones");
    for (const Value& b : bones->value.GetArray()) {
        if (!b.IsObject()) return fail(error, "bone is not an object");
        Bone bone;
        bone.name = str(b, "name");
        auto parent = b.FindMember("parent");
        if (parent != b.MemberEnd() && parent->value.IsString()) {
            // Parents come before their children, so a bone's world transform can be built in order.
            bone.parent = d.findBone(parent->value.GetString());
            // The bone is not in d.bones yet, so naming itself fails here just as naming a later
            // bone does. Every stored parent index is therefore smaller than the bone's own, which
            // rules out cycles.
            if (bone.parent < 0) return fail(error, "bone " + bone.name + ": unknown parent");
        }
        bone.x = num(b, "x", 0);
        bone.y = num(b, "y", 0);
        bone.rotation = num(b, "rotation", 0);
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        d.bones.push_back(bone);
    }

    if (auto slots = doc.FindMember("slots"); slots != doc.MemberEnd()) {
        if (!slots->value.IsArray()) return fail(error, "slots is not an array");
        for (const Value& s : slots->value.GetArray()) {
            if (!s.IsObject()) return fail(error, "slot is not an object");
            Slot slot;
            slot.name = str(s, "name");
            slot.bone = d.findBone(str(s, "bone"));
            if (slot.bone < 0) return fail(error, "slot " + slot.name + ": unknown bone");
            slot.attachment = str(s, "attachment");
            d.slots.push_back(slot);
        }
    }

    if (auto anims = doc.FindMember("animations"); anims != doc.MemberEnd()) {
        if (!anims->value.IsObject()) return fail(error, "animations is not an object");
        for (const auto& a : anims->value.GetObject()) {
            if (!a.value.IsObject()) return fail(error, "animation is not an object");
            Animation anim;
            // The length comes from the file, not from the last key's time; a negative one becomes
            // 0.
            anim.duration = std::max(0.0f, num(a.value, "duration", 0));
            if (auto tl = a.value.FindMember("bones"); tl != a.value.MemberEnd() && tl->value.IsObject()) {
                for (const auto& b : tl->value.GetObject()) {
                    const int bone = d.findBone(b.name.GetString());
                    if (bone < 0 || !b.value.IsObject())
                        return fail(error, std::string("animation bone ") + b.name.GetString());
                    // Keyed by index rather than name, so posing can look up timelines while it
                    // walks the bones.
                    BoneTimelines& t = anim.bones[bone];
                    for (const auto& m : b.value.GetObject()) {
                        const std::string kind = m.name.GetString();
                        bool ok = true;
                        // Other timeline kinds leave ok true and are skipped without an error.
                        if (kind == "rotate") ok = readKeys(m.value, "angle", nullptr, t.rotate);
                        else if (kind == "translate") ok = readKeys(m.value, "x", "y", t.translate);
                        else if (kind == "scale") ok = readKeys(m.value, "x", "y", t.scale);
                        if (!ok) return fail(error, "timeline " + kind + " is not an array of keys");
                    }
                }
            }
            // If a name occurs twice in the file, the later animation replaces the earlier.
            d.animations[a.name.GetString()] = std::move(anim);
        }
    }
    return d;
}

}  // namespace eng

// A skeleton and its animations as read from a skeleton JSON file (format in README.md next to
// this file), parsed with RapidJSON. Safe on any thread (pure parsing).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, -1 for a root
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // atlas region name; empty draws nothing
    };
    // A key: time and up to two values (angle | x, y).
    struct Key {
        float time = 0, a = 0, b = 0;
    };
    struct BoneTimelines {
        std::vector<Key> rotate, translate, scale;
    };
    struct Animation {
        float duration = 0;
        std::map<int, BoneTimelines> bones;  // by bone index
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;  // in drawing order
    std::map<std::string, Animation> animations;

    int findBone(const std::string& name) const;

    // nullopt (with the reason in *error) when the text is not a valid skeleton.
    static std::optional<SkeletonData> parse(const std::string& json, std::string* error = nullptr);
};

}  // namespace eng

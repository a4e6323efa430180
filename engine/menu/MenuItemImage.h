// A menu item drawn with a normal image and a selected image (shown while the item is pressed).
// The images are child nodes that fill the item from its bottom-left corner; the item's content
// size is the normal image's. The item's opacity reaches both images. Main thread only.
//
// A missing or undecodable image file leaves that image out (the cache logs it); the item
// still exists, with no size if the normal image is the one missing.
#pragma once

#include <string>

#include "engine/menu/MenuItem.h"

namespace eng {

class MenuItemImage : public MenuItem {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        Callback callback);
    bool init() override { return MenuItem::init(); }
    bool initWithFiles(const std::string& normalImage, const std::string& selectedImage, Callback callback);

    // Replace an image by another node (a new sprite, in practice). Null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }

    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t opacity) override;

    const char* typeName() const override { return "MenuItemImage"; }

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
};

}  // namespace eng

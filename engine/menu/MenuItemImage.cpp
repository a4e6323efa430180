// Image menu item: two image children, one shown at a time. Main thread only.
#include "engine/menu/MenuItemImage.h"

#include "engine/texture/Sprite.h"

namespace eng {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            Callback callback) {
    auto item = RefPtr<MenuItemImage>::adopt(new MenuItemImage());
    if (!item->initWithFiles(normalImage, selectedImage, std::move(callback))) return nullptr;
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                                  Callback callback) {
    if (!init()) return false;
    setCallback(std::move(callback));
    setNormalImage(Sprite::create(normalImage));
    if (!selectedImage.empty()) setSelectedImage(Sprite::create(selectedImage));
    return true;
}

void MenuItemImage::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot.get());
    slot = image;
    if (image) {
        // Taken from a previous owner if it had one: the item is now where it shows.
        image->removeFromParentAndCleanup(false);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        image->setOpacity(getOpacity());
        addChild(image);
    }
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    setContentSize(image ? image->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImagesVisibility();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::updateImagesVisibility() {
    // The selected image stands in for the normal one while pressed; without one the normal
    // image stays.
    const bool showSelected = isSelected() && selected_;
    if (normal_) normal_->setVisible(!showSelected);
    if (selected_) selected_->setVisible(showSelected);
}

void MenuItemImage::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    if (normal_) normal_->setOpacity(opacity);
    if (selected_) selected_->setOpacity(opacity);
}

}  // namespace eng

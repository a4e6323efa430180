// The decorating level's item panel: the category buttons, the item lists (the horns' built
// with the level, the others on their button's first press), picks with the lock test and the
// video offer, the flights onto the cupcake, the placements, and the lock badges' poll.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "finish/CupCake_Level6.h"
#include "shell/ButtonFeedback.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"

using namespace level6;
using cupcake::numberedImage;

namespace {

void click() { eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound); }

// Gives 0 when the sender is not a node. btnAction turns that value away, since its categories
// start at 1.
int tagOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}

// The category's thumbnail click callback.
constexpr void (CupCake_Level6::*kItemCallbacks[kCategories])(eng::Ref*) = {
    &CupCake_Level6::HornChange, &CupCake_Level6::EarChange, &CupCake_Level6::CandyChange,
    &CupCake_Level6::SprinklesChange};

// The pick test and the badge poll both read the flag through here, so a badge and its thumbnail
// follow the same setting.
bool unlocked(int itemNumber) {
    return eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, itemNumber));
}

}  // namespace

// Appends to the category's thumbnail list without looking for earlier entries, so it must run
// once per category; btnAction guards that with listBuilt. Without the panel or its list nothing
// is built.
void CupCake_Level6::buildList(int category) {
    if (!itemList || !itemPanel) return;
    const Category& row = kCategoryTable[category - 1];
    const float height = itemPanel->getContentSize().height;
    auto callback = kItemCallbacks[category - 1];
    for (int i = 0; i < row.count; ++i) {
        auto thumb = eng::Button::create(numberedImage(row.thumb, i + 1));
        // A missing image leaves a gap rather than shifting the rest: tags come from i, and
        // showList places by tag, not by index.
        if (!thumb) continue;
        thumb->setZoomScale(0);  // no press animation
        thumb->setTag(row.firstTag + i);
        thumb->setContentSize({row.w, height});
        thumb->setPosition(kThumbX + row.w * i, kThumbY);
        thumb->setClickCallback([this, callback](eng::Ref* sender) { (this->*callback)(sender); });
        itemList->addChild(thumb.get(), kThumbZ);
        // A plain pointer kept for showing and hiding; the list node it was just added to keeps
        // the thumbnail alive.
        thumbnails[category - 1].push_back(thumb.get());
        // Odd tags (the first, third, ...) are locked behind a rewarded video.
        if (i % 2 != 0) continue;
        // Item numbers count only the locked thumbnails. The fifth candy has i = 4 and tag 305, so
        // its item is 111 + 4 / 2 = 113.
        const int item = row.firstItem + i / 2;
        if (auto badge = eng::Button::create(kBadgeImage)) {
            // The badge lies over the thumbnail, so it must not take the press meant for the
            // button below it.
            badge->setTouchEnabled(false);
            badge->setPosition(row.badgeAt.x, row.badgeAt.y);
            thumb->addChild(badge, kBadgeZ);
            // Items 101..118 map to slots 0..17. The badge is made even for an item already
            // unlocked; pollLockBadges hides it afterwards.
            lockBadges[item - kFirstItemNumber] = badge.get();
        }
    }
}

void CupCake_Level6::btnAction(eng::Ref* sender) {
    const int category = tagOf(sender);
    // The tag becomes a table index below, so anything outside 1..4 stops here.
    if (category < 1 || category > kCategories) return;
    click();
    currentCategory = category;
    if (!listBuilt[category - 1]) {
        listBuilt[category - 1] = true;
        if (category != kHorns) buildList(category);  // the horns' list came with the level
    }
    // Every built list goes, then the pressed one shows in its places.
    for (auto& list : thumbnails)
        for (eng::Button* thumb : list) {
            // All categories share one scrolling list and the same starting x, so thumbnails left
            // visible would lie over the pressed category's.
            thumb->setVisible(false);
            thumb->setEnabled(false);
        }
    showList(category);
}

// Changes only what is shown: the scroll width becomes this category's, and its thumbnails return
// to their places. Ear tag 203, for example, stands at x = 50 + 150 * 2 = 350.
void CupCake_Level6::showList(int category) {
    if (!itemList || !itemPanel) return;
    const Category& row = kCategoryTable[category - 1];
    itemList->setInnerContainerSize({row.innerWidth, itemPanel->getContentSize().height});
    const std::vector<eng::Button*>& list = thumbnails[category - 1];
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->setPosition(kThumbX + row.w * static_cast<float>(list[i]->getTag() - row.firstTag), kThumbY);
        list[i]->setVisible(true);
        list[i]->setEnabled(true);
    }
}

// Returns true when the offer has taken over the press, and the caller must then drop the pick.
// Thumbnails at an odd offset from the first tag carry no lock.
bool CupCake_Level6::openOfferIfLocked(int category, int tag) {
    const Category& row = kCategoryTable[category - 1];
    const int offset = tag - row.firstTag;
    if (offset < 0 || offset % 2 != 0) return false;
    const int item = row.firstItem + offset / 2;
    if (unlocked(item)) return false;
    // Both fields record which item the video is for. Touch goes off before the offer is added,
    // and this method does not turn it on again.
    itemNumber = item;
    eng::log("Tag=%d", tag);
    requestVideoItemIndex = item;
    TouchStatus(false);
    AlertIndexEx = 52;
    if (auto offer = RingAlertExtra::create()) addChild(offer, 101);
    return true;
}

// The shared path of the horn, ear and candy clicks. Setting currentCategory, even for a locked
// item, also ends sprinkle throwing, because onTouchesBegan throws only while the category is
// sprinkles.
void CupCake_Level6::pickOf(eng::Ref* sender, int category, const Decoration& kind, int& selection) {
    const int tag = tagOf(sender);
    currentCategory = category;
    click();
    if (openOfferIfLocked(category, tag)) return;
    // Written only after the lock test, so a locked press keeps the earlier selection. Horn tag
    // 104 gives 104 - 101 + 1 = 4, which picks horn4.png.
    selection = tag - kCategoryTable[category - 1].firstTag + 1;
    pickDecoration(kind, selection);
}

void CupCake_Level6::HornChange(eng::Ref* sender) { pickOf(sender, kHorns, kHorn, selectedHorn); }
void CupCake_Level6::EarChange(eng::Ref* sender) { pickOf(sender, kEars, kEar, selectedEar); }
void CupCake_Level6::CandyChange(eng::Ref* sender) { pickOf(sender, kCandies, kCandy, selectedCandy); }

// Nothing flies or is placed here. The pick only stores the kind and the category, which later
// touches on the cupcake use to throw.
void CupCake_Level6::SprinklesChange(eng::Ref* sender) {
    const int tag = tagOf(sender);
    click();
    currentCategory = kSprinkles;
    if (openOfferIfLocked(kSprinkles, tag)) return;
    selectedSprinkle = tag - kCategoryTable[kSprinkles - 1].firstTag + 1;
    // Points at the cupcake for three seconds; touch stays on.
    ArrowMove(hintHand1, {kSprinkleHintAt.x * scaleMin, kSprinkleHintAt.y * scaleMin + slackY}, 0, 2);
    // A touch inside the sprinkle area may hide the hand sooner; this hide then changes nothing.
    if (hintHand1)
        hintHand1->runAction(eng::Sequence::create(eng::DelayTime::create(kSprinkleHintTime), eng::Hide::create()));
}

// Starts two timelines: the flying copy, which gives touch back when it ends, and the delayed task
// that adds the real decoration to the cup.
void CupCake_Level6::pickDecoration(const Decoration& kind, int selection) {
    TouchStatus(false);
    if (itemPanel) {
        auto flight = eng::Sprite::create(numberedImage(kind.image, selection));
        if (flight) {
            flight->setScale(scaleMin);
            flight->setPosition(itemPanel->getPositionX(),
                                itemPanel->getPositionY() + kFlightStartAbovePanel * scaleMin);
            addChild(flight, 0);
            // The hidden copy stays in the layer.
            flight->runAction(eng::Sequence::create(eng::MoveTo::create(kFlightTime, xMinSlack(kind.flightTo)),
                                                    eng::Hide::create(),
                                                    eng::CallFunc::create([this] { TouchStatus(true); })));
        } else {
            // Without a flying sprite there is no sequence to turn touch on again, so it is done
            // at once.
            TouchStatus(true);
        }
    }
    const int task = kind.placeTask;
    // Runs on the layer, not on the flying sprite, so placement does not depend on that image
    // loading. At 0.45 s it comes just before the 0.5 s flight ends, so the cupcake is not bare
    // when the copy hides.
    runAction(eng::Sequence::create(eng::DelayTime::create(kPlaceDelay),
                                    eng::CallFunc::create([this, task] { DelayTask(task); })));
}

// Each call adds another sprite, so earlier horns and candies stay. The tag selects the drag box,
// and the position in decorations is the index a drag holds; a failed image adds no entry.
eng::Sprite* CupCake_Level6::placeDecoration(const Decoration& kind, int selection) {
    eng::Sprite* sprite = addCupChild(numberedImage(kind.image, selection), kind.placedAt, kind.z);
    if (!sprite) return nullptr;
    sprite->setTag(kind.tag);
    decorations.push_back(sprite);
    return sprite;
}

void CupCake_Level6::placeHorn() { placeDecoration(kHorn, selectedHorn); }

void CupCake_Level6::placeCandy() { placeDecoration(kCandy, selectedCandy); }

// A new ear pick swaps the image on the existing sprite instead of adding one, unlike horns and
// candies.
void CupCake_Level6::showEars() {
    // The one ear sprite keeps the place it was dragged to.
    if (!earSprite) return;
    earSprite->setVisible(true);
    earSprite->setTexture(numberedImage(kEarImage, selectedEar));
}

void CupCake_Level6::pollLockBadges() {
    for (int c = 1; c <= kCategories; ++c) {
        // The horns' list exists from the start, so its badges are polled whether or not its
        // button has been pressed.
        if (c != kHorns && !listBuilt[c - 1]) continue;
        const Category& row = kCategoryTable[c - 1];
        // Rounds up because the first thumbnail is a locked one: 10 thumbnails give 5 items, 6
        // give 3.
        for (int k = 0; k < (row.count + 1) / 2; ++k) {
            const int item = row.firstItem + k;
            eng::Button* badge = lockBadges[item - kFirstItemNumber];
            // The visibility test comes before the settings read, so badges already hidden cost no
            // lookup. A slot is null when its badge could not be made.
            if (badge && badge->isVisible() && unlocked(item)) badge->setVisible(false);
        }
    }
}

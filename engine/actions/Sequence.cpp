// Sequence: members one after another, with time carried from one into the next. Main thread only.
#include "engine/actions/Sequence.h"

namespace eng {

RefPtr<Sequence> Sequence::create(ActionList actions) { return make<Sequence>(std::move(actions)); }

Sequence::Sequence(ActionList actions) : actions_(std::move(actions)) {
    // Nulls must go first: the loop below and step() dereference every member.
    std::erase(actions_, nullptr);
    for (const auto& a : actions_) duration_ += a->getDuration();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    index_ = 0;
    memberStarted_ = false;
    overflow_ = 0;
}

void Sequence::step(float dt) {
    float remaining = dt;
    // With members of 0.3 s and 0.5 s, a step of 0.4 ends the first and hands 0.1 to the second.
    while (index_ < actions_.size()) {
        FiniteTimeAction* member = actions_[index_].get();
        if (!memberStarted_) {
            member->startWithTarget(target_);
            memberStarted_ = true;
        }
        member->step(remaining);
        // Must precede the isDone check, or the next member would be started on a null target.
        if (!target_) return;  // stopped from inside the member
        if (!member->isDone()) return;
        remaining = member->getOverflow();
        member->stop();
        memberStarted_ = false;
        ++index_;
    }
    // Time left after the last member; an empty sequence passes on all of dt.
    overflow_ = remaining;
}

void Sequence::stop() {
    // Finished members were already stopped in step().
    if (memberStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    memberStarted_ = false;
    FiniteTimeAction::stop();
}

}  // namespace eng

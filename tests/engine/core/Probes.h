#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Shared record of what happened, in order.
using Journal = std::vector<std::string>;

// Writes its life-cycle calls (as they arrive, before passing them on) to a journal as "<name>.enter" and so
// on.
template <typename Base>
class Probe : public Base {
public:
    static Probe* make(Journal* journal, const std::string& name) {
        auto* probe = createInstance<Probe>();
        probe->journal_ = journal;
        probe->setName(name);
        return probe;
    }
    ~Probe() override {
        if (journal_) journal_->push_back(this->getName() + ".destroyed");
    }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

private:
    void note(const char* what) { journal_->push_back(this->getName() + "." + what); }
    Journal* journal_ = nullptr;
};

using ProbeNode = Probe<Node>;
using ProbeScene = Probe<Scene>;

// A timed action that records every progress value it is given.
class Progress : public ActionInterval {
public:
    static Progress* create(float duration) {
        auto* action = new Progress();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void update(float t) override {
        seen.push_back(t);
        if (onUpdate) onUpdate(t);
    }
    std::vector<float> seen;
    std::function<void(float)> onUpdate;
};

}  // namespace engine

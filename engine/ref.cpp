/*
 * Counts references and defers releases through one shared pool, where each entry stands for one
 * release() still to come.
 */
#include "engine/ref.h"

#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refs_ > 0);
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Destructors run below may call add(); the swap keeps that from changing the vector being
    // looped over.
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

}  // namespace eng

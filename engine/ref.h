#pragma once
// Reference counting the way the scene code expects: objects start with one
// reference owned by their creator; create() hands that reference to the
// autorelease pool, which the director drains at the end of every frame, so an
// object nobody retained during the frame is freed then.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Frees the object when the last reference goes.
    void release();
    // Gives one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned retainCount() const { return refs_; }

  private:
    unsigned refs_ = 1;
};

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every object added so far, once per time it was added. Objects
    // autoreleased while draining are released by the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// The usual body of a create() function: `init(*object)` on the new object,
// then autorelease; nullptr (and nothing leaked) when init fails.
template <class T, class Init>
T* createWith(T* object, Init&& init) {
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with T::init(args...).
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    return createWith(new T(), [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// For objects built complete by their constructor.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Declares `static T* create()` calling T::init().
#define ENG_CREATE_FUNC(T)                 \
    static T* create() {                   \
        return ::eng::createWithInit<T>(); \
    }

// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: passes straight to engine calls

  private:
    T* p_ = nullptr;
};

}  // namespace eng

#pragma once
// The phone's back and menu keys, delivered to every registered delegate
// (keypad-enabled layers of the running scene) in registration order.
#include <vector>

namespace eng {

enum class Key { Back, Menu };

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
  public:
    static KeypadDispatcher& instance();

    // Delegates are Ref-derived and kept alive while registered. Changes made
    // during a delivery apply after it; a delegate removed meanwhile is not
    // called again.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;

    void dispatch(Key key);

  private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };

    void add(KeypadDelegate* delegate);
    void remove(KeypadDelegate* delegate);

    std::vector<Entry> delegates_;
    std::vector<std::pair<bool, KeypadDelegate*>> pending_;  // (add?, delegate)
    bool locked_ = false;
};

}  // namespace eng

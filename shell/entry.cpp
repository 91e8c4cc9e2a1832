// The native side of the host's renderer class: start-up, one frame per
// render call, touches, keys, pause and resume. The host calls these on its
// renderer thread; input is still handed over through the main-thread queue,
// so a touch from any thread lands at the start of the next frame.
#include "shell/entry.h"

#include <algorithm>
#include <vector>

#include "engine/director.h"
#include "engine/main_queue.h"
#include "engine/texture.h"
#include "frame/notifications.h"
#include "shell/app_shell.h"

namespace {

constexpr jint kKeycodeBack = 4;
constexpr jint kKeycodeMenu = 82;

// Host coordinates run from the top left; the engine's from the bottom left.
void queueTouch(eng::TouchPhase phase, int id, float x, float y) {
    eng::MainThreadQueue::instance().post([=] {
        auto& director = eng::Director::instance();
        director.queueTouch(phase, id, eng::Vec2(x, director.getFrameSize().height - y));
    });
}

// One touch per index; arrays of unequal length are cut to the shortest.
void queueTouches(JNIEnv* env, eng::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return;
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0) return;
    std::vector<jint> id(static_cast<size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    for (size_t i = 0; i < id.size(); ++i) queueTouch(phase, id[i], x[i], y[i]);
}

}  // namespace

#define SLOT_RENDERER_ENTRY(ret, name, ...)                                             \
    extern "C" JNIEXPORT ret JNICALL SLOT_RENDERER(name)([[maybe_unused]] JNIEnv * env, \
                                                         jclass __VA_OPT__(, ) __VA_ARGS__)

SLOT_RENDERER_ENTRY(void, nativeInit, jint width, jint height) {
    auto& director = eng::Director::instance();
    if (director.getRunningScene()) {
        // The GL context was lost and made again. Shaders and GL state are the
        // drawing back end's to restore (nothing to do headless); the game
        // hears about it through the notification.
        eng::TextureCache::instance().reloadAllTextures();
        frame::postNotification("event_come_to_foreground");
        return;
    }
    director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    AppShell::instance().applicationDidFinishLaunching();
}

SLOT_RENDERER_ENTRY(void, nativeRender) {
    eng::Director::instance().mainLoop();
}

SLOT_RENDERER_ENTRY(void, nativeTouchesBegin, jint id, jfloat x, jfloat y) {
    queueTouch(eng::TouchPhase::Began, id, x, y);
}

SLOT_RENDERER_ENTRY(void, nativeTouchesEnd, jint id, jfloat x, jfloat y) {
    queueTouch(eng::TouchPhase::Ended, id, x, y);
}

SLOT_RENDERER_ENTRY(void, nativeTouchesMove, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, eng::TouchPhase::Moved, ids, xs, ys);
}

SLOT_RENDERER_ENTRY(void, nativeTouchesCancel, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, eng::TouchPhase::Cancelled, ids, xs, ys);
}

SLOT_RENDERER_ENTRY(jboolean, nativeKeyDown, jint keyCode) {
    eng::Key key;
    if (keyCode == kKeycodeBack) {
        key = eng::Key::Back;
    } else if (keyCode == kKeycodeMenu) {
        key = eng::Key::Menu;
    } else {
        return JNI_FALSE;  // the host's to handle
    }
    eng::MainThreadQueue::instance().post([key] { eng::Director::instance().queueKey(key); });
    return JNI_TRUE;
}

SLOT_RENDERER_ENTRY(void, nativeOnPause) {
    AppShell::instance().applicationDidEnterBackground();
}

SLOT_RENDERER_ENTRY(void, nativeOnResume) {
    AppShell::instance().applicationWillEnterForeground();
}

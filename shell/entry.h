#pragma once
// Native methods of the host's renderer class com.quorvel.vandrel.SlotRenderer,
// all static. Host coordinates are pixels from the top left of the view.
#include <jni.h>

#define SLOT_RENDERER(name) Java_com_quorvel_vandrel_SlotRenderer_##name

extern "C" {
// First call: the view's size, then the app shell launches. Later calls (the GL
// context was re-created) post "event_come_to_foreground" and launch nothing.
JNIEXPORT void JNICALL SLOT_RENDERER(nativeInit)(JNIEnv* env, jclass, jint width, jint height);
// One frame.
JNIEXPORT void JNICALL SLOT_RENDERER(nativeRender)(JNIEnv* env, jclass);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeTouchesBegin)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeTouchesMove)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs,
                                                        jfloatArray ys);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeTouchesEnd)(JNIEnv* env, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeTouchesCancel)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs,
                                                          jfloatArray ys);
// Back (4) and menu (82) are the game's: true. Any other key is left to the host.
JNIEXPORT jboolean JNICALL SLOT_RENDERER(nativeKeyDown)(JNIEnv* env, jclass, jint keyCode);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeOnPause)(JNIEnv* env, jclass);
JNIEXPORT void JNICALL SLOT_RENDERER(nativeOnResume)(JNIEnv* env, jclass);
}

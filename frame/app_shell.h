#pragma once
// The application object the platform drives: launch, background, foreground.

class AppShell {
public:
    static AppShell& instance();

    // Frame interval 1/60 s, statistics off, first scene without transition.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

#pragma once
// The application object the platform drives: launch, background, foreground.
// It lives as long as the application loop and owns only the audio engine,
// which it shuts down when it goes.

class AppShell {
  public:
    static AppShell& instance();
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Frame interval 1/60 s, statistics off, the loading scene without transition.
    bool applicationDidFinishLaunching();
    // Stops the frames and the music; closes the application when the main menu
    // asked for it, otherwise reports the wallet to the host.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

  private:
    AppShell();
};

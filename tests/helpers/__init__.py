"""What the Python tests and measurements share to play the real program as a player does.

- waiting: the one way to wait, up to a deadline, raising with the last thing seen;
- xsession: a private X display (Xvfb), input through xdotool, pictures and window properties read
  back, and a program on it;
- start_state: where the rules put every shape at the start, read from the runner's state line;
- game_window: the window's own places (its corner, its inner border, the controls) and the steps
  every end-to-end test shares;
- sight: where the paddle, the ball and the bricks are in a picture of the client area;
- sessions: the desktops players use (GNOME, KWin, Xfce on X11 and Wayland), each started headless;
- players: the game played through one of those desktops, by XTEST or the compositor's own input;
- accessibility_bus: the desktop's accessibility bus and its registry, which assistive technology
  reads the program through.

CMake puts tests/ on PYTHONPATH for ctest, and scripts/project.sh for the scripts.
"""

#!/usr/bin/env python3
"""Plays a player's part against the game's window on the X display in
$DISPLAY: real key presses through the XTest extension, and the request a
window's close button sends. Through Xlib by ctypes, so nothing beyond the
libraries the X server already brings is needed.

    xsend.py STEP...
      window       wait (up to 60 s) until the game's window is shown
      sleep:S      wait S seconds
      key:NAME     a key (an X keysym name: Escape, Up, space, y, End) held
                   for 250 ms, longer than a frame even on a busy machine,
                   then released
      close        ask the game's window to close, as its close button does
"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def game_window(dpy):
    """The window whose name is the game's, searched through the whole tree."""
    todo = [x11.XDefaultRootWindow(dpy)]
    while todo:
        w = todo.pop()
        name = ctypes.c_char_p()
        if x11.XFetchName(dpy, w, ctypes.byref(name)) and name.value:
            found = b"quenthollow" in name.value.lower()
            x11.XFree(name)
            if found:
                return w
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        n = ctypes.c_uint()
        if x11.XQueryTree(dpy, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
            todo.extend(children[i] for i in range(n.value))
            if children:
                x11.XFree(children)
    return None


def main(steps):
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("xsend: no X display")
    win = None
    for step in steps:
        what, _, arg = step.partition(":")
        if what == "window":
            end = time.monotonic() + 60
            while (win := game_window(dpy)) is None:
                if time.monotonic() > end:
                    sys.exit("xsend: the game's window never came")
                time.sleep(0.1)
            # No window manager gives it the keyboard: give it ourselves.
            x11.XSetInputFocus(dpy, win, 1, 0)
            x11.XSync(dpy, 0)
        elif what == "sleep":
            time.sleep(float(arg))
        elif what == "key":
            code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(arg.encode()))
            if not code:
                sys.exit(f"xsend: no key {arg}")
            xtst.XTestFakeKeyEvent(dpy, code, 1, 0)
            x11.XFlush(dpy)
            time.sleep(0.25)
            xtst.XTestFakeKeyEvent(dpy, code, 0, 0)
            x11.XFlush(dpy)
        elif what == "close":
            if win is None:
                sys.exit("xsend: close before the window was found")
            ev = XEvent()
            ev.xclient.type = 33  # ClientMessage
            ev.xclient.window = win
            ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            ev.xclient.format = 32
            ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(dpy, win, 0, 0, ctypes.byref(ev))
            x11.XFlush(dpy)
        else:
            sys.exit(f"xsend: unknown step {step}")


main(sys.argv[1:])

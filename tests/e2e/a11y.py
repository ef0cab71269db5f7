#!/usr/bin/python3
"""Reads the running editor's accessibility tree (AT-SPI) and checks that every control a user
acts on has a name a screen reader can speak: the toolbar buttons by their tooltips, the labels by
their text, the editor with its text and caret.

Arguments: the start of the editor text, the level label's text, the start of the status line,
and optionally the range "low-high" the caret's offset must lie in."""
import sys
import time

import pyatspi


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    app = find_app("nudax")
    if app is None:
        print("FAIL: the editor is not in the accessibility tree")
        return 1
    nodes = list(walk(app))
    roles = {}
    for n in nodes:
        roles.setdefault(n.getRoleName(), []).append(n)
    problems = []
    buttons = [b.name for b in roles.get("push button", []) if b.name]
    for tip in ["Start a new file", "Open a file", "Save current file", "Previous file", "Next file",
                "Reload current file", "Go up one level", "Print current file",
                "Danger!!!  Delete current file", "Select all text", "Delete selected text",
                "Copy selected text to clipboard", "Paste selected text from clipboard",
                "Find next string"]:
        if tip not in buttons:
            problems.append("no toolbar button named %r" % tip)
    labels = [n.name for n in roles.get("label", [])]
    want_level = sys.argv[2] if len(sys.argv) > 2 else "0"
    want_status = sys.argv[3] if len(sys.argv) > 3 else ""
    for name in [want_level, "DnD = Open Files"]:
        if name not in labels:
            problems.append("no label reads %r (labels: %r)" % (name, labels))
    if want_status and not any(l.startswith(want_status) for l in labels):
        problems.append("no status line starting %r (labels: %r)" % (want_status, labels))
    editors = [n for n in nodes if n.name == "Text" and n.getRoleName() in ("text", "editbar", "paragraph", "document text", "entry")]
    if not editors:
        problems.append("no editor named 'Text'")
    else:
        try:
            text = editors[0].queryText()
            want = sys.argv[1] if len(sys.argv) > 1 else None
            got = text.getText(0, -1)
            if want is not None and not got.startswith(want):
                problems.append("the editor's accessible text is %r" % got[:40])
            caret = text.caretOffset  # the caret is readable
            if len(sys.argv) > 4:
                low, high = (int(x) for x in sys.argv[4].split("-"))
                if not low <= caret <= high:
                    problems.append("the caret is at %d, not within %d-%d" % (caret, low, high))
        except NotImplementedError:
            problems.append("the editor has no accessible text")
    for p in problems:
        print("FAIL:", p)
    if not problems:
        print("accessibility: %d buttons, the labels and the editor are named" % len(buttons))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

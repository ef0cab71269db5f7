// A private runtime folder for a session that named none (a root shell, a container, a remote
// login), so that the start prints nothing.
#pragma once

namespace nudax {

// Where XDG_RUNTIME_DIR is unset, names <temp>/runtime-<uid> (made 0700, ours alone) in it; run
// before the application object. A folder of that name that is not ours is left to Qt's own warning.
void NameRuntimeFolder();

}  // namespace nudax

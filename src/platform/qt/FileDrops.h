// Files dragged onto the window or the editor: what the drag handlers of both share.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QDropEvent;
class QMimeData;

namespace nudax {

// The local file paths a drag carries, in the order given; empty when it carries none.
std::vector<std::string> DroppedPaths(const QMimeData* mime);

// Handles a drag's entry, move or drop when it carries local files: the drag is accepted, and a
// drop hands its paths to onFiles. Returns false for any other drag or event, which the widget
// handles as its own.
bool TakeFileDrag(QDropEvent* e, const std::function<void(std::vector<std::string>)>& onFiles);

}  // namespace nudax

/*
 * Lets Qt's file dialog show, select and accept files whose names are not valid UTF-8, which Qt's
 * file system model cannot list. A proxy model puts these names as extra rows after Qt's own rows
 * in a folder, marks them by a bit in the internal id and answers for them itself, while other
 * rows go through to Qt. The dialog installs the proxy, carries the selection of added rows over a
 * new sort, writes it to the name box and checks the typed names on disk before it accepts them.
 * It finds the views, the name box and the buttons by the object names Qt gives them, so it
 * depends on Qt's own widget dialog.
 */
#include "app/qt/FileChooserDialog.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "base/Utf8.h"
#include "files/ChooseFiles.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/qt/FileNameText.h"

namespace nudax {

namespace {

// Added names carry this bit in their internal id; Qt's own entries carry node pointers, which
// never have it.
constexpr quintptr kAddedTag = quintptr(1) << (sizeof(quintptr) * 8 - 1);

// A path that cannot be looked up counts as not ordinary, so a missing file and a folder both give
// false.
bool IsOrdinaryFile(const std::string& path) {
  FileInfo info;
  return Stat(path, info).ok() && info.kind == FileKind::Regular;
}

// A typed name as a full path, as the dialog takes it: beside the shown folder unless it has one.
std::string FullPath(const QDir& folder, const std::string& typed) {
  // Only the user's own home is expanded: "~/a" becomes the home path plus "/a", while "~x/a"
  // stays as typed and is taken as a name beside the shown folder.
  QString name = FileNameToQt(typed);
  if (name == "~" || name.startsWith("~/")) name = QDir::homePath() + name.mid(1);
  return FileNameFromQt(QDir::cleanPath(folder.absoluteFilePath(name)));
}

// True for a surrogate of any sort, including a proper pair in a valid name, so this is only a
// quick first test; TakesAddedNames goes on to check the files themselves.
bool HoldsAddedName(const QString& text) {
  for (QChar ch : text)
    if (ch.isLowSurrogate() || ch.isHighSurrogate()) return true;
  return false;
}

}  // namespace

// The model is compared first because the tag bit means something only in ids this proxy made.
bool EscapedNamesModel::IsAdded(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && (index.internalId() & kAddedTag) != 0;
}

// Without the tag the id is a position in added_: kAddedTag | 3 is the name at added_[3].
QString EscapedNamesModel::AddedName(const QModelIndex& index) const {
  return IsAdded(index) ? added_[index.internalId() & ~kAddedTag].name : QString();
}

// Also the row of the first added name: with 10 rows from Qt, the added names start at row 10.
int EscapedNamesModel::SourceRows(const QModelIndex& parent) const {
  return sourceModel() ? sourceModel()->rowCount(mapToSource(parent)) : 0;
}

// Reads the folder and returns the positions in added_ of the names it has just appended there.
// Nothing here takes entries out of added_, so an index made before a Relist still finds its name.
std::vector<int> EscapedNamesModel::List(const QModelIndex& sourceParent) const {
  std::vector<int> ids;
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (!files || !sourceParent.isValid() || !files->isDir(sourceParent)) return ids;
  const std::string folder = FileNameFromQt(files->filePath(sourceParent));
  // Matched as bytes: a regular expression refuses a string that holds a lone surrogate.
  std::vector<std::string> patterns;
  for (const QString& f : files->nameFilters()) patterns.push_back(FileNameFromQt(f));
  std::vector<QString> names;
  (void)ListFolder(folder, [&](std::string_view name, FileKind kind) {
    // Only what Qt cannot list itself, and not hidden, as the dialog shows no hidden files.
    if (IsValidUtf8(name) || name.empty() || name.front() == '.') return;
    // A link or an entry of unknown kind is looked up on disk and taken only if it proves to be a
    // regular file; folders are left out.
    const bool mayBeFile = kind == FileKind::Link || kind == FileKind::Unknown;
    if (kind != FileKind::Regular && !(mayBeFile && IsOrdinaryFile(JoinPath(folder, name)))) return;
    // No name filters means that every name matches; otherwise one matching pattern is enough.
    bool matches = patterns.empty();
    for (const auto& p : patterns) matches = matches || WildcardMatch(p, name);
    if (matches) names.push_back(FileNameToQt(name));
  });
  // Sorted so that the rows do not depend on the order in which the folder is read.
  std::sort(names.begin(), names.end());
  for (const QString& name : names) {
    ids.push_back(static_cast<int>(added_.size()));
    added_.push_back({QPersistentModelIndex(sourceParent), name});
  }
  return ids;
}

// Lists a folder the first time it is asked about and then answers from folders_, even when
// nothing was found. The row count must not change without the model's signals, so only Relist
// reads a known folder again.
const std::vector<int>& EscapedNamesModel::AddedIn(const QModelIndex& sourceParent) const {
  static const std::vector<int> none;
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (!files || !sourceParent.isValid()) return none;
  const QString folder = files->filePath(sourceParent);
  auto it = folders_.find(folder);
  if (it == folders_.end())
    it = folders_.insert(folder, Folder{QPersistentModelIndex(sourceParent), List(sourceParent)});
  return it->ids;
}

// Reads every known folder again in two announced steps, removal and then insertion. With 10 Qt
// rows and 2 added names, rows 10 to 11 go; if the new listing has 3 names, rows 10 to 12 come.
void EscapedNamesModel::Relist() {
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    Folder& f = *it;
    const QModelIndex parent = mapFromSource(f.sourceParent);
    // The folder has left Qt's model, so there is no parent under which a removal could be
    // announced.
    if (!f.sourceParent.isValid()) {
      f.ids.clear();
      continue;
    }
    if (!f.ids.empty()) {
      const int first = SourceRows(parent);
      beginRemoveRows(parent, first, first + static_cast<int>(f.ids.size()) - 1);
      f.ids.clear();
      endRemoveRows();
    }
    std::vector<int> ids = List(f.sourceParent);
    if (ids.empty()) continue;
    const int first = SourceRows(parent);
    beginInsertRows(parent, first, first + static_cast<int>(ids.size()) - 1);
    // The ids are stored only between the begin and end calls, so that rowCount changes exactly
    // when the views are told.
    f.ids = std::move(ids);
    endInsertRows();
  }
}

// Rows below Qt's count go to the base class and the rest count into the added names: with 10 Qt
// rows, row 11 is the added name at position 1. It must agree with rowCount, or views would ask
// for rows that do not exist.
QModelIndex EscapedNamesModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || IsAdded(parent)) return {};
  const int sourceRows = SourceRows(parent);
  if (row < sourceRows) return QIdentityProxyModel::index(row, column, parent);
  const std::vector<int>& ids = AddedIn(mapToSource(parent));
  const auto k = static_cast<std::size_t>(row - sourceRows);
  if (k >= ids.size() || column >= columnCount(parent)) return {};
  return createIndex(row, column, kAddedTag | static_cast<quintptr>(ids[k]));
}

// The folder is kept as a persistent source index, so the parent is still right after Qt has moved
// its rows.
QModelIndex EscapedNamesModel::parent(const QModelIndex& child) const {
  if (!IsAdded(child)) return QIdentityProxyModel::parent(child);
  return mapFromSource(added_[child.internalId() & ~kAddedTag].sourceParent);
}

// Goes through index() when the start or the target is an added row, since the source model has no
// such row to step from or to.
QModelIndex EscapedNamesModel::sibling(int row, int column, const QModelIndex& idx) const {
  if (IsAdded(idx) || row >= SourceRows(parent(idx))) return index(row, column, parent(idx));
  return QIdentityProxyModel::sibling(row, column, idx);
}

int EscapedNamesModel::rowCount(const QModelIndex& parent) const {
  if (IsAdded(parent)) return 0;
  return SourceRows(parent) + static_cast<int>(AddedIn(mapToSource(parent)).size());
}

// An added name maps to an invalid source index, which Qt reads as the root of the model. Without
// the test here and in the two fetch methods, a file would be answered for as if it were that
// root.
bool EscapedNamesModel::hasChildren(const QModelIndex& parent) const {
  return !IsAdded(parent) && QIdentityProxyModel::hasChildren(parent);
}

bool EscapedNamesModel::canFetchMore(const QModelIndex& parent) const {
  return !IsAdded(parent) && QIdentityProxyModel::canFetchMore(parent);
}

void EscapedNamesModel::fetchMore(const QModelIndex& parent) {
  if (!IsAdded(parent)) QIdentityProxyModel::fetchMore(parent);
}

QVariant EscapedNamesModel::data(const QModelIndex& index, int role) const {
  if (!IsAdded(index)) return QIdentityProxyModel::data(index, role);
  // Only the name column is filled; the other columns of an added name stay empty.
  if (index.column() != 0) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case QFileSystemModel::FileNameRole:
      return AddedName(index);
    case Qt::DecorationRole: {
      const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
      return files && files->iconProvider() ? QVariant(files->iconProvider()->icon(QAbstractFileIconProvider::File))
                                            : QVariant();
    }
    default:
      return {};
  }
}

// An added name can be chosen but not edited or dragged.
Qt::ItemFlags EscapedNamesModel::flags(const QModelIndex& index) const {
  if (!IsAdded(index)) return QIdentityProxyModel::flags(index);
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QModelIndex EscapedNamesModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (IsAdded(proxyIndex)) return {};
  return QIdentityProxyModel::mapToSource(proxyIndex);
}

FileChooserDialog::FileChooserDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
  // A native dialog would use neither the proxy model nor the child widgets looked up below.
  setOption(QFileDialog::DontUseNativeDialog, true);
  names_ = new EscapedNamesModel(this);
  // Must come before the loop over the views, which picks them by this model and connects to the
  // selection model they have by then.
  setProxyModel(names_);
  // The lists are made for the name filters in force, so a newly chosen filter needs new ones.
  connect(this, &QFileDialog::filterSelected, names_, [this] { names_->Relist(); });
  // Qt's listing sorts itself again as it learns more of its files, and the proxy cannot carry the
  // added names' places through that: their selection is kept here.
  connect(names_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { KeepAddedSelection(); });
  connect(names_, &QAbstractItemModel::layoutChanged, this, [this] { RestoreAddedSelection(); });
  // After the dialog's own handlers, which know nothing of the added names.
  if (auto* box = findChild<QLineEdit*>("fileNameEdit"))
    connect(
        box, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); }, Qt::QueuedConnection);
  // The dialog has other item views too, such as its side bar; only those that show the proxy are
  // wanted.
  for (auto* view : findChildren<QAbstractItemView*>()) {
    if (!qobject_cast<QListView*>(view) && !qobject_cast<QTreeView*>(view)) continue;
    if (view->model() != names_) continue;
    // Queued so that Qt's own handler writes the name box first; run before it, this text would be
    // overwritten.
    connect(
        view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionToNameBox(); },
        Qt::QueuedConnection);
    // Key presses arrive at the view and mouse events at its viewport, so both are watched.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }
}

// True only when several files may be chosen, the box holds a surrogate and every typed name is an
// ordinary file. One missing name among several gives false and leaves the whole text to Qt.
bool FileChooserDialog::TakesAddedNames() const {
  const auto* box = findChild<QLineEdit*>("fileNameEdit");
  if (!box || fileMode() != QFileDialog::ExistingFiles || !HoldsAddedName(box->text())) return false;
  const std::vector<std::string> typed = TypedNames(FileNameFromQt(box->text()));
  if (typed.empty()) return false;
  for (const std::string& name : typed)
    if (!IsOrdinaryFile(FullPath(directory(), name))) return false;
  return true;
}

void FileChooserDialog::accept() {
  // Qt looks a typed name up by its own decoding, which finds no file of a name that is not UTF-8.
  if (TakesAddedNames()) {
    // Closes the dialog past QFileDialog's own accept, so the tests in TakesAddedNames are the
    // only ones these names go through.
    QDialog::accept();
    return;
  }
  QFileDialog::accept();
}

// Only ever enables the button; disabling it is left to Qt's handler, which has already run for
// the same text.
void FileChooserDialog::UpdateOkButton() {
  if (!TakesAddedNames()) return;
  if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox"))
    for (QAbstractButton* b : buttons->buttons())
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
}

QAbstractItemView* FileChooserDialog::ShownView() const {
  // The list or the detail view, whichever the dialog shows.
  auto* list = findChild<QListView*>("listView");
  if (list && list->isVisible()) return list;
  auto* tree = findChild<QTreeView*>("treeView");
  // When neither view is visible the list is returned, which is null if it was not found, so
  // callers test the result.
  return tree && tree->isVisible() ? static_cast<QAbstractItemView*>(tree) : list;
}

void FileChooserDialog::KeepAddedSelection() {
  keptSelection_.clear();
  keptCurrent_.clear();
  QAbstractItemView* view = ShownView();
  if (!view || !view->selectionModel()) return;
  // Kept by name, since the rows and indexes may not hold after the new sort.
  for (const QModelIndex& index : view->selectionModel()->selectedRows())
    if (names_->IsAdded(index)) keptSelection_.push_back(names_->AddedName(index));
  if (names_->IsAdded(view->currentIndex())) keptCurrent_ = names_->AddedName(view->currentIndex());
}

void FileChooserDialog::RestoreAddedSelection() {
  QAbstractItemView* view = ShownView();
  if (!view || !view->selectionModel() || (keptSelection_.isEmpty() && keptCurrent_.isEmpty())) return;
  const QModelIndex root = view->rootIndex();
  // Runs from the last row upwards and stops at the first Qt row, so only the added names are
  // visited, however large the folder is.
  for (int row = names_->rowCount(root) - 1; row >= 0; --row) {
    const QModelIndex index = names_->index(row, 0, root);
    if (!names_->IsAdded(index)) break;  // the added names come last
    const QString name = names_->AddedName(index);
    // NoUpdate moves the current item without touching the selection; the select call below adds
    // to it, so the rows Qt has kept selected stay so.
    if (name == keptCurrent_) view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (keptSelection_.contains(name))
      view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  keptSelection_.clear();
  keptCurrent_.clear();
}

void FileChooserDialog::SelectionToNameBox() {
  auto* box = findChild<QLineEdit*>("fileNameEdit");
  QAbstractItemView* view = ShownView();
  // While the box has the focus the user is typing in it, and that text must not be replaced.
  if (!box || !view || box->hasFocus() || !view->selectionModel()) return;
  const auto* files = qobject_cast<const QFileSystemModel*>(names_->sourceModel());
  QStringList names;
  bool added = false;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
    if (names_->IsAdded(index)) {
      names.push_back(names_->AddedName(index));
      added = true;
    } else if (files && !files->isDir(names_->mapToSource(index))) {
      names.push_back(index.data().toString());
    }
  }
  // Qt's own handler has written the names it knows; the box is written again only when the
  // selection holds one of the added names, in Qt's form.
  if (!added) return;
  // One name is written bare and several are each put in quotes with a space between, so that
  // names with spaces can be told apart.
  if (names.size() > 1)
    for (QString& n : names) n = '"' + n + '"';
  box->setText(names.join(' '));
}

bool FileChooserDialog::eventFilter(QObject* watched, QEvent* e) {
  // A double click or Enter on an added name chooses it; Qt would take it for a folder.
  QAbstractItemView* view = ShownView();
  const bool onView = view && (watched == view || watched == view->viewport());
  if (onView && e->type() == QEvent::MouseButtonDblClick) {
    const QModelIndex at = view->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (names_->IsAdded(at)) {
      // Called directly because the queued call for this selection may still be waiting, and
      // accept() reads the names from the box.
      SelectionToNameBox();
      accept();
      return true;
    }
  }
  if (onView && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter acts on the current item; on any other row the key goes on to Qt, which opens folders
    // and takes its own files.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && names_->IsAdded(view->currentIndex())) {
      SelectionToNameBox();
      accept();
      return true;
    }
  }
  return QFileDialog::eventFilter(watched, e);
}

}  // namespace nudax

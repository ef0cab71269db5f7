// The file chooser: Qt's own dialog, which lists names and checks typed ones through
// QFile::decodeName, so that a name that is not UTF-8 (caf\xE9.txt) is neither listed nor taken.
// Such names are added to its listing from the folder's own bytes, shown and typed in the
// lossless form of FileNameToQt, and a typed one that names a file is accepted.
#pragma once

#include <QFileDialog>
#include <QHash>
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <vector>

class QAbstractItemView;

namespace nudax {

// The dialog's listing with, at the end of each folder, its files whose names Qt cannot hold.
class EscapedNamesModel : public QIdentityProxyModel {
  Q_OBJECT
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Whether an index is one of the added names, and that name (in FileNameToQt's form).
  bool IsAdded(const QModelIndex& index) const;
  QString AddedName(const QModelIndex& index) const;
  // The name filters changed: each folder's added names are listed again.
  void Relist();

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;

 private:
  struct Added {
    QPersistentModelIndex sourceParent;
    QString name;
  };
  // The ids of a folder's added names, listed once; ids index added_.
  const std::vector<int>& AddedIn(const QModelIndex& sourceParent) const;
  std::vector<int> List(const QModelIndex& sourceParent) const;
  int SourceRows(const QModelIndex& parent) const;

  struct Folder {
    QPersistentModelIndex sourceParent;
    std::vector<int> ids;
  };
  mutable std::vector<Added> added_;
  mutable QHash<QString, Folder> folders_;
};

class FileChooserDialog : public QFileDialog {
  Q_OBJECT
 public:
  FileChooserDialog(QWidget* parent, const QString& title);
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Whether the name box holds a name Qt cannot hold, and every name typed there is a file: then
  // the dialog, which cannot find such a file, is overruled.
  bool TakesAddedNames() const;
  QAbstractItemView* ShownView() const;
  void SelectionToNameBox();
  void KeepAddedSelection();
  void RestoreAddedSelection();
  void UpdateOkButton();

  EscapedNamesModel* names_ = nullptr;
  QStringList keptSelection_;
  QString keptCurrent_;
};

}  // namespace nudax

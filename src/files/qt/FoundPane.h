// A list of places found in files (the matches of Find in Files, the links to the shown file), in
// the main window: file, line number and the line with the found part marked, a summary with a
// progress figure, and a Stop button while the list is still being made.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Pos.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace nudax {

struct FoundRow {
  std::string path;
  Pos line = 0;                      // from 1
  QString text;                      // the line as shown
  int markFrom = 0, markLength = 0;  // the found part of text, in its characters
  Pos offset = 0, length = 0;        // the found part in the file, in bytes
};

class FoundModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kFile, kLine, kText, kColumns };
  static constexpr int kMarkRole = Qt::UserRole + 1;  // QPoint(markFrom, markLength) of the text

  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Clear();
  void Append(std::vector<FoundRow>&& rows);
  const FoundRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The files of the rows, each once, in the order of their first row, and the place of a row's file.
  const std::vector<std::string>& Files() const { return files_; }
  long FileOf(int row) const { return fileOf_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<FoundRow> rows_;
  std::vector<long> fileOf_;
  std::vector<std::string> files_;
  std::unordered_map<std::string, long> fileIndex_;
};

class FoundPane : public QWidget {
  Q_OBJECT
 public:
  explicit FoundPane(QWidget* parent = nullptr);

  FoundModel& model() { return model_; }
  QTreeView* view() const { return view_; }
  QLabel* summary() const { return summary_; }
  QPushButton* stopButton() const { return stop_; }
  QProgressBar* progress() const { return progress_; }

  // A new list: empty, with the Stop button while it is being made.
  void Start(bool running);
  // The summary line; `done` of `total` (total 0: not known, a busy figure while running).
  void SetProgress(const QString& summary, qint64 done, qint64 total, bool running);

 signals:
  // Enter or a double click on a row.
  void chosen(int row);
  // The Stop button or Escape.
  void stopRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  FoundModel model_;
  QTreeView* view_ = nullptr;
  QLabel* summary_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  bool firstRows_ = true;  // the first rows of a list choose the widths of its columns
};

}  // namespace nudax

// Hears the complete changes of a document as the widget that shows it does, after its views,
// each one handed to a function; nothing of the two steps before.
#pragma once

#include <functional>
#include <utility>

#include "text/buffer/Document.h"
#include "text/buffer/DocumentListener.h"

namespace nudax::test_support {

class ChangeReports : public DocumentListener {
 public:
  ChangeReports(Document& doc, std::function<void(const DocumentChange&)> heard)
      : doc_(&doc), heard_(std::move(heard)) {
    doc.AddListener(this);
  }
  ~ChangeReports() {
    if (doc_) doc_->RemoveListener(this);
  }
  ChangeReports(const ChangeReports&) = delete;
  ChangeReports& operator=(const ChangeReports&) = delete;

  void PrepareEdit(const DocumentEdit&) override {}
  void CommitEdit() noexcept override {}
  void AbandonEdit() noexcept override {}
  void Changed(const DocumentChange& change) override { heard_(change); }
  void DocumentGone() noexcept override { doc_ = nullptr; }

 private:
  Document* doc_;
  std::function<void(const DocumentChange&)> heard_;
};

}  // namespace nudax::test_support

#include "toolkit/listbox.h"

#include <QHeaderView>
#include <QMouseEvent>

Listbox::Listbox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_) emit CellTextChange(indexOfTopLevelItem(item), column);
    });
}

void Listbox::setColumns(const QStringList& headings) {
    setColumnCount(std::max<int>(1, static_cast<int>(headings.size())));
    setHeaderLabels(headings);
    setHeaderHidden(headings.isEmpty());
}

int Listbox::ListIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void Listbox::AddRow(const QStringList& cells) {
    filling_ = true;
    auto* item = new QTreeWidgetItem(cells);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    addTopLevelItem(item);
    filling_ = false;
}

void Listbox::RemoveRow(int row) {
    const bool removesPicked = ListIndex() == row;
    delete takeTopLevelItem(row);
    // Qt moves the selection on to a neighbour of the removed row; nobody picked that one.
    if (removesPicked) selectionModel()->clear();
}

void Listbox::DeleteAllRows() {
    clear();
}

QString Listbox::Cell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void Listbox::setCell(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        filling_ = true;
        item->setText(column, text);
        filling_ = false;
    }
}

void Listbox::EditCell(int row, int column) {
    if (QTreeWidgetItem* item = topLevelItem(row)) editItem(item, column);
}

void Listbox::commitEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible() || !itemDelegate()) continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QPoint Listbox::cellAt(QPoint viewportPosition) const {
    const QModelIndex index = indexAt(viewportPosition);
    if (!index.isValid()) return {-1, -1};
    return {index.row(), index.column()};
}

void Listbox::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    const QPoint cell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell.x() >= 0) emit CellClick(cell.x(), cell.y());
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    const QPoint cell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) emit DoubleClick(cell.x(), cell.y());
}

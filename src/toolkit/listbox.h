#pragma once
// A list of rows with text cells, told apart by row and column index (from 0).
#include <QTreeWidget>

class Listbox : public QTreeWidget {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent = nullptr);

    void setColumns(const QStringList& headings); // an empty list hides the heading
    int ListCount() const { return topLevelItemCount(); }
    int ListIndex() const; // the selected row, or -1

    void AddRow(const QStringList& cells);
    void RemoveRow(int row); // removing the selected row leaves no row selected
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Opens an editor on the cell; its end raises CellTextChange when the text changed.
    void EditCell(int row, int column);
    // Ends an edit in progress, keeping what was typed (as Return would).
    void commitEditing();
    // The cell under a point of the viewport, or (-1, -1).
    QPoint cellAt(QPoint viewportPosition) const;

signals:
    void CellClick(int row, int column);
    void DoubleClick(int row, int column);
    void CellTextChange(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool filling_ = false; // changes made by code raise no CellTextChange
};

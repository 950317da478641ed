// The ranked designs as a table: rank, R1, potentiometer, R2, C, frequency
// (or pulse), duty and error (its measure in its header: the error in percent
// for a fixed target, the swept span over the asked one for a range), as
// engineering texts for display and plain numbers under Qt::UserRole for
// sorting; greyed while they do not answer the inputs.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "calc/circuit.h"
#include "design/solver.h"

namespace design_window::qt {

class DesignTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Rank, R1, Pot, R2, Cap, Timing, Duty, Error, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void SetDesigns(calc::Circuit circuit, bool range, std::vector<design::Design> designs);
    // Whether the designs answer the inputs; stale ones are greyed.
    void SetStale(bool stale);
    bool Stale() const { return stale_; }
    // Whether a column holds anything for these designs: no potentiometer
    // without a range, R2 only in AstableV1, no duty for the Monostable.
    bool ColumnUsed(int column) const;
    const std::vector<design::Design>& Designs() const { return designs_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QVariant SortValue(int row, int column) const;
    QString Text(int row, int column) const;

    calc::Circuit circuit_ = calc::Circuit::AstableV1;
    bool range_ = false;
    bool stale_ = false;
    std::vector<design::Design> designs_;
};

}  // namespace design_window::qt

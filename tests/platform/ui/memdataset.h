#pragma once
// A dataset held in memory for the tests of the controls and grids: columns and rows given by the
// test, changes kept as cached updates.

#include "platform/db/dataset.h"

#include <QList>
#include <QVariant>
#include <vector>

class MemDataSet : public TDataSet {
public:
    struct Column {
        QString name;
        TFieldType type;
        int size = 0;
    };
    MemDataSet(std::vector<Column> columns, QList<QList<QVariant>> rows) : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
        SetCachedUpdates(true);
    }

protected:
    void InternalOpen() override
    {
        std::vector<FieldDef> defs;
        for (const Column& c : m_columns)
            defs.push_back({c.name, c.type, c.size});
        setFieldDefs(defs);
        for (const QList<QVariant>& row : m_rows) {
            Row copy = row;
            appendRow(std::move(copy));
        }
    }

private:
    std::vector<Column> m_columns;
    QList<QList<QVariant>> m_rows;
};

// A detail dataset of a master data source: counts the master's row changes that would make it
// read its rows again.
class DetailDataSet : public MemDataSet {
public:
    using MemDataSet::MemDataSet;
    int requeries = 0;

protected:
    void MasterChanged(TField* field) override
    {
        if (!field)
            ++requeries;
    }
};

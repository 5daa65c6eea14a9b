#pragma once
// TClientDataSet: a dataset held in memory only, its columns given as field definitions;
// CreateDataSet opens it empty, posted rows stay in memory.

#include "platform/db/dataset.h"

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    // Rows are kept as cached changes that are never applied anywhere.
    explicit TClientDataSet(QObject* owner = nullptr) : TDataSet(owner) { SetCachedUpdates(true); }

    void AddFieldDef(const QString& name, TFieldType type, int size = 0);
    void ClearFieldDefs() { m_defs.clear(); }
    // Closes, drops every row and opens again with the field definitions.
    void CreateDataSet();

protected:
    void InternalOpen() override;
    void InternalApplyRow(TUpdateKind) override {}

private:
    std::vector<FieldDef> m_defs;
};

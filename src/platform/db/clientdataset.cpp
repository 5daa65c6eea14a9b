/*
 * Opens a dataset on field definitions held in memory; they must be added before CreateDataSet, as
 * InternalOpen refuses none.
 */
#include "platform/db/clientdataset.h"

void TClientDataSet::AddFieldDef(const QString& name, TFieldType type, int size)
{
    m_defs.push_back(FieldDef{name, type, size});
}

void TClientDataSet::CreateDataSet()
{
    Close();
    Open();
}

void TClientDataSet::InternalOpen()
{
    if (m_defs.empty())
        DatabaseError(QStringLiteral("%1: faltam o provedor ou o pacote de dados.").arg(Name()));
    setFieldDefs(m_defs);
}

/*
 * Turns each cached row change into one parameterised statement: the handler picks it by update
 * kind, binds the parameters it mentions from the row's fields, runs it and marks the row applied.
 */
#include "entities/kit/escrita_lista.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/params.h"

#include <QRegularExpression>

namespace tavro::entities {

void TEscritaLista::Instala(TDataSet* ds) const
{
    // The handler holds its own copy, so this object need not outlive the call.
    const TEscritaLista self = *this;
    ds->OnUpdateRecord = [self](TDataSet* d, TUpdateKind kind, TUpdateAction& action) {
        const QString& sql = kind == ukModify ? self.modify : kind == ukInsert ? self.insert : self.remove;
        TParams params;
        for (const auto& [param, field] : self.campos) {
            TField* f = d->FieldByName(field);
            auto usa = [&sql](const QString& name) {
                // The lookahead stops a match inside a longer name: :COD is not found in :COD_X.
                // Nor does :OLD_COD count as :COD, because the colon must come right before the
                // name.
                return sql.contains(QRegularExpression(QStringLiteral(":%1(?![A-Za-z0-9_])").arg(name)));
            };
            if (usa(param))
                params.CreateParam(f->DataType(), param, ptInput).SetValue(f->Value());
            const QString old = QStringLiteral("OLD_") + param;
            if (usa(old))
                params.CreateParam(f->DataType(), old, ptInput).SetValue(f->OldValue());
        }
        TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        db->Execute(sql, &params);
        action = uaApplied;
    };
}

}  // namespace tavro::entities

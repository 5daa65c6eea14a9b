// The typed row put on the row as the database now holds it.

#include "entities/kit/linha_atual.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "entities/papeis/grava_papel.h"

#include "frame/u_tavro.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/format/convert.h"
#include "platform/ui/dialogs.h"

namespace tavro::entities {

namespace {
// Empty and null are one value, as the database stores an empty text.
bool mesmo(const QVariant& a, const QVariant& b)
{
    return VarToStr(a) == VarToStr(b);
}

// The entity row's column that a role row's column is copied from (the copy map of the role whose
// dataset linha is); nullptr for a column of the role's own.
const char* CopiadaDe(const TDataSet& linha, const QString& coluna)
{
    for (const TCopiaPapel& copia : MapaCopia()) {
        if (linha.objectName() != QLatin1String(MembroPapel(copia.papel).dataset))
            continue;
        for (const TColunaCopia& c : copia.colunas)
            if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
                return ColunaEntidade(c.campo);
    }
    return nullptr;
}

// The name the clerk sees for f of linha: the caption of the control that shows it, for a column
// copied from the entity that of the detail screen's control of the entity's column; else the
// field's display label.
QString NomeDaColuna(const TDataSet& linha, const TField& f)
{
    QString nome = RotuloNaTela(linha, f.FieldName());
    if (nome.isEmpty() && F_Entidade2_Detalhe)
        if (const char* coluna = CopiadaDe(linha, f.FieldName()))
            nome = RotuloNaTela(*F_Entidade2_Detalhe->qryEntidade, QString::fromLatin1(coluna));
    return nome.isEmpty() ? f.DisplayLabel() : nome;
}
}  // namespace

QStringList ChaveDaLinha(const TDataSet& ds)
{
    QStringList chave;
    if (TUpdateSQL* u = ds.UpdateObject()) {
        const TParams& params = u->Query(ukModify)->Params();
        for (int i = 0; i < params.Count(); ++i) {
            const QString& nome = params[i].Name();
            const QString coluna = nome.mid(4);
            if (nome.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && ds.FindField(coluna) &&
                !chave.contains(coluna, Qt::CaseInsensitive))
                chave << coluna;
        }
    }
    return chave;
}

TRetomada PoeSobreAtual(TDataSet& linha, const QStringList& chave, const QList<TValorDigitado>& valores, bool nova,
                        const QString& registro)
{
    auto valor = [&](const QString& coluna) {
        for (const TValorDigitado& v : valores)
            if (v.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                return v.digitado;
        return QVariant();
    };
    if (linha.Editing())
        linha.Cancel();
    bool guardada = !linha.IsEmpty();
    if (guardada && !chave.isEmpty()) {
        QVariantList valoresChave;
        for (const QString& c : chave)
            valoresChave << valor(c);
        guardada =
            linha.Locate(chave.join(QLatin1Char(';')), valoresChave.size() == 1 ? valoresChave.first() : QVariant(valoresChave));
    }
    if (!guardada && !nova &&
        ui::MessageBox(
            QStringLiteral("%1 foi excluído por outro usuário depois que foi lido para ser alterado. Deseja incluí-lo de "
                           "novo com o que foi digitado? Se não, nada do que foi digitado nele é gravado.")
                .arg(registro.left(1).toUpper() + registro.mid(1)),
            QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return TRetomada::Declinada;
    // The database holds the row: edited, with only the clerk's changes on it; it does not: inserted
    // anew with everything typed.
    const bool sobre = guardada && !nova;
    if (guardada)
        linha.Edit();
    else
        linha.Insert();
    QStringList deOutro;
    for (const TValorDigitado& v : valores) {
        TField* f = linha.FindField(v.coluna);
        if (!f || f->ReadOnly() || mesmo(f->Value(), v.digitado) || (sobre && mesmo(v.digitado, v.lido)))
            continue;
        if (sobre && !mesmo(f->Value(), v.lido))
            deOutro << QStringLiteral("- %1: \"%2\" gravado por outro usuário; na tela, \"%3\"")
                           .arg(NomeDaColuna(linha, *f), VarToStr(f->Value()), VarToStr(v.digitado));
        f->SetValue(v.digitado);
    }
    if (deOutro.isEmpty())
        return TRetomada::Posta;
    ui::MessageBox(QStringLiteral("Outro usuário alterou, depois que %1 foi lido, campos que também foram digitados nele. A "
                                  "tela mostra o que foi digitado; confira antes de gravar:\r\r")
                           .arg(registro) +
                       deOutro.join(QLatin1Char('\r')),
                   QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    return TRetomada::Conferir;
}

TRetomada RetomaSobreAtual(TQuery& q, const QString& registro)
{
    if (!q.Active() || q.IsEmpty() || q.State() == dsInsert || q.UpdateStatus() == usInserted)
        return TRetomada::Posta;
    // What the controls still hold goes to the fields first: the row read again replaces what they
    // show. Read again also when the typing left the row as read: the save then writes the row as
    // the server holds it, never the one first read over another user's change.
    if (q.Editing())
        q.UpdateRecord();
    QList<TValorDigitado> valores;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const TField* f = q.Fields(i);
        valores.append({f->FieldName(), f->Value(), f->OldValue()});
    }
    // The row as the server holds it now, read apart: a failed read leaves the typed row as it is.
    const QStringList chave = ChaveDaLinha(q);
    TQuery atual;
    atual.SetDatabaseName(q.DatabaseName());
    atual.SQL().SetText(q.SQL().Text());
    atual.Params().AssignValues(q.Params());
    atual.Open();
    bool guardada = !atual.IsEmpty();
    if (guardada && !chave.isEmpty()) {
        QVariantList lidos;
        for (const QString& c : chave)
            lidos << q.FieldByName(c)->OldValue();
        guardada = atual.Locate(chave.join(QLatin1Char(';')), lidos.size() == 1 ? lidos.first() : QVariant(lidos));
    }
    QList<QVariant> linha;
    if (guardada) {
        if (atual.FieldCount() != q.FieldCount())
            DatabaseError(QStringLiteral("%1: a linha lida de novo não tem os campos da tela.").arg(q.Name()));
        for (int i = 0; i < atual.FieldCount(); ++i)
            linha << atual.Fields(i)->Value();
    }
    // Only now is the typing taken off the row, which takes the server's values in its place.
    q.CancelUpdates();
    if (guardada)
        q.ReplaceCurrentRow(linha);
    else
        q.DropCurrentRow();
    return PoeSobreAtual(q, chave, valores, false, registro);
}

bool RetomadaSemNada(bool retomada, const TDataSet& ds)
{
    return retomada && ds.State() == dsEdit && !ds.CachedChangesPending() && !RegistroAlterado(&ds);
}

QString RegistroDoPapel(const char* titulo)
{
    return QStringLiteral("o registro da tela \"%1\" desta entidade").arg(QString::fromUtf8(titulo));
}

}  // namespace tavro::entities

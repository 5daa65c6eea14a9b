// TF_Entidade2_Fornecedor_Ocorrencia: one occurrence text of the supplier, on the supplier screen's
// occurrence list; who wrote it and who marked it as read are shown, and an occurrence already
// marked as read cannot be edited.

#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/registro_telas.h"
#include "entities/kit/dialogo_linha.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>

using namespace tavro;
using namespace tavro::ui;

// Unlike the material dialog this one has no query of its own: its controls are bound to the
// supplier screen's source, so what is typed goes straight into the list's current row.
class TF_Entidade2_Fornecedor_Ocorrencia : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner = nullptr);
    TDBMemo* DBMemo1 = nullptr;  // HISTORICO
    void FormShow(QObject* sender) override;
};

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_Ocorrencia"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_Ocorrencia>(owner);
});

}  // namespace

TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // Without an open screen FonteDaLista would return nullptr and the controls would be bound to
    // nothing, so construction stops here with an exception.
    if (!entities::fornecedor::Aberta())
        throw Exception(QStringLiteral("A tela TF_Entidade2_Fornecedor_Ocorrencia precisa da tela de fornecedor aberta."));
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"));
    SetCaption(QStringLiteral("Fornecedor Ocorrência"));
    resize(560, 330);
    TDataSource* ds = entities::fornecedor::FonteDaLista(entities::fornecedor::TListaAberta::Ocorrencias);
    auto* f = new QFormLayout;
    f->setContentsMargins(9, 9, 9, 9);
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    // Builds a display-only text bound to one column and leaves placing it to the caller.
    // Capturing by reference is enough because the lambda is used only inside this constructor.
    auto texto = [&](const char* nome, const char* coluna) {
        auto* t = new TDBText(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(coluna));
        return t;
    };
    f->addRow(QStringLiteral("Número"), texto("DBTextNumero", "ID_OCORRENCIA_FORNECEDOR"));
    // Each entry is a caption followed by two pairs of object name and column, the user and then
    // the date. "Criação" thus becomes one form row with USUARIO and DATA_CRIACAO side by side,
    // sharing the width equally.
    const std::pair<const char*, std::pair<std::pair<const char*, const char*>, std::pair<const char*, const char*>>> linhas[] = {
        {"Criação", {{"DBTextUsuario", "USUARIO"}, {"DBTextDataCriacao", "DATA_CRIACAO"}}},
        {"Baixado", {{"DBTextUsuarioLeitura", "USUARIO_LEITURA"}, {"DBTextDataLeitura", "DATA_LEITURA"}}},
    };
    for (const auto& [rotulo, campos] : linhas) {
        auto* h = new QHBoxLayout;
        h->addWidget(texto(campos.first.first, campos.first.second), 1);
        h->addWidget(texto(campos.second.first, campos.second.second), 1);
        f->addRow(QString::fromUtf8(rotulo), h);
    }
    DBMemo1 = new TDBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("HISTORICO"));
    f->addRow(QStringLiteral("Ocorrência"), DBMemo1);
    FormLayout->addLayout(f, 1);
    FirstTabField = DBMemo1;
}

void TF_Entidade2_Fornecedor_Ocorrencia::FormShow(QObject* sender)
{
    // The memo is enabled again before the base FormShow because an earlier showing may have left
    // it disabled, and a disabled control cannot take the focus. The test on USUARIO_LEITURA
    // follows the base call: an empty value leaves the memo open for typing, any user name locks
    // it.
    FirstTabField = DBMemo1;
    DBMemo1->setEnabled(true);
    TDialogoLinha::FormShow(sender);
    // An occurrence already marked as read is only shown.
    if (MainTable && !MainTable->FieldByName(QStringLiteral("USUARIO_LEITURA"))->AsString().isEmpty())
        DBMemo1->setEnabled(false);
}

#include "u_entidade2_fornecedor_ocorrencia.moc"

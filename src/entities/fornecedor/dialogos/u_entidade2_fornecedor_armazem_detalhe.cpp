// TF_Entidade2_FornecedorArmazemDetalhe: one warehouse of the supplier, on the supplier screen's
// warehouse list: the address filled from the postal code, the unit checked against the units of
// measure, and the postal-code and unit screens at hand.

#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "entities/kit/dialogo_linha.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TLigacao;
using Tipo = tavro::entities::TTipoLigacao;

// Edits the current row of a dataset that belongs to the open supplier screen: the controls bind
// to that screen's data source, and no query for the row is opened here. The search buttons and
// the edit exits meet in DBEditCEPExit and DBEditUnidadeExit, which do nothing unless the row is
// being edited. That is why a search handler calls EditaLinha before it writes its result.
class TF_Entidade2_FornecedorArmazemDetalhe : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner = nullptr);
    // Finds a child at any depth by its object name and gives null when there is none, so a name
    // passed here must match one in kLigacoes or one given to NovoBotao.
    QWidget* Controle(const char* nome) const { return findChild<QWidget*>(QString::fromLatin1(nome)); }
    void FormShow(QObject* sender) override;
    Q_INVOKABLE virtual void DBEditCEPExit(QObject* sender);
    Q_INVOKABLE virtual void DBEditUnidadeExit(QObject* sender);
    virtual void b_cepClick(QObject* sender);
    virtual void b_unidadeClick(QObject* sender);
    virtual void DBEditFornecedorExit(QObject* sender);

private:
    // The row into edit (a lookup's choice on an unchanged row).
    void EditaLinha()
    {
        // Only a browsing row needs Edit; one already in insert or edit keeps its state and its
        // pending values.
        if (MainTable && MainTable->State() == dsBrowse)
            MainTable->Edit();
    }
};

namespace {

// Registers the screen under this text at program start, so that it can be created by name;
// callers have to use exactly the same text.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_FornecedorArmazemDetalhe"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_FornecedorArmazemDetalhe>(owner);
});

// One entry per form row, in display order. The control and button names are looked up again as
// text in the constructor and in FormShow, so renaming one here means changing it there too; the
// compiler won't notice a mismatch.
const TLigacao kLigacoes[] = {
    {"", "DBEditFornecedor", "CODIGO_FORNECEDOR", "Código Fornecedor", Tipo::Inativo, "DBTextRazaoSocial", "RAZAO_SOCIAL",
     "b_fornecedor"},
    {"", "DBEditNome", "NOME", "Nome Armazém", Tipo::Maiusculas},
    {"", "DBEditCEP", "CEP", "CEP", Tipo::Edit, nullptr, nullptr, "b_pesquisaCep"},
    {"", "DBEditEndereco", "ENDERECO", "Endereço", Tipo::Maiusculas},
    {"", "DBEditBairro", "BAIRRO", "Bairro", Tipo::Maiusculas},
    {"", "DBTextCidade", "CIDADE", "Cidade", Tipo::Texto},
    {"", "DBTextEstado", "ESTADO", "UF", Tipo::Texto},
    {"", "DBEditFone", "FONE", "Fone", Tipo::Edit},
    {"", "DBEditUnidade", "UNIDADE_MEDIDA", "Unidade Medida", Tipo::Maiusculas, nullptr, nullptr, "b_pesquisaUnidade"},
    {"", "DBEditCapacidade", "CAPACIDADE_ARMAZENAMENTO", "Capacidade de Armazenamento", Tipo::Numero},
    {"", "DBMemoObservacao", "OBSERVACAO", "Observação", Tipo::Memo},
};

}  // namespace

TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // Checked before anything is bound, because FonteDaLista below takes its data source from the
    // supplier screen. Opening this dialog on its own ends here with the exception.
    if (!entities::fornecedor::Aberta())
        throw Exception(QStringLiteral("A tela TF_Entidade2_FornecedorArmazemDetalhe precisa da tela de fornecedor aberta."));
    setObjectName(QStringLiteral("F_Entidade2_FornecedorArmazemDetalhe"));
    SetCaption(QStringLiteral("Armazém Detalhe"));
    resize(600, 460);
    TDataSource* ds = entities::fornecedor::FonteDaLista(entities::fornecedor::TListaAberta::Armazens);
    auto* f = new QFormLayout;
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    f->setContentsMargins(9, 9, 9, 9);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const TLigacao& l : kLigacoes) {
        QWidget* w = entities::CriaControle(this, ds, l);
        // A binding with a button or a companion text is wrapped in a line of its own; the rest go
        // in bare. DBEditNome has neither, so its control is added directly, while DBEditCEP has
        // b_pesquisaCep and gets a line. Labels hold accents and are read as UTF-8, unlike the
        // plain ASCII names.
        f->addRow(QString::fromUtf8(l.rotulo),
                  l.botao || l.texto
                      ? entities::LinhaDoControle(this, ds, l, w,
                                                  [&](QHBoxLayout* h) {
                                                      const QString nome = QString::fromLatin1(l.nome);
                                                      // Only these two rows get a second button, which
                                                      // opens the maintenance screen; the search button
                                                      // comes from the binding itself.
                                                      if (nome == QLatin1String("DBEditCEP"))
                                                          h->addWidget(entities::NovoBotao(this, "b_cep", QStringLiteral("CEP")));
                                                      else if (nome == QLatin1String("DBEditUnidade"))
                                                          h->addWidget(
                                                              entities::NovoBotao(this, "b_unidade", QStringLiteral("Unidades")));
                                                  })
                      : w);
    }
    FormLayout->addLayout(f, 1);
    if (auto* capacidade = qobject_cast<TDBNumEdit*>(Controle("DBEditCapacidade"))) {
        capacidade->SetDecimals(3);
        capacidade->SetShowSeparator(true);
    }
    // The warehouse always belongs to the supplier on the screen.
    Controle("b_fornecedor")->setEnabled(false);
    auto* cep = static_cast<TDBEdit*>(Controle("DBEditCEP"));
    auto* unidade = static_cast<TDBEdit*>(Controle("DBEditUnidade"));
    // The handlers go through the virtual methods, so a derived class that overrides an exit is
    // still reached from the edit.
    cep->OnExit = [this](QObject* s) { DBEditCEPExit(s); };
    unidade->OnExit = [this](QObject* s) { DBEditUnidadeExit(s); };
    auto* pesquisaCep = findChild<QToolButton*>(QStringLiteral("b_pesquisaCep"));
    auto* pesquisaUnidade = findChild<QToolButton*>(QStringLiteral("b_pesquisaUnidade"));
    BindSearchKey(cep, pesquisaCep);
    BindSearchKey(unidade, pesquisaUnidade);
    ui::on(pesquisaCep, &QToolButton::clicked, this, [this, cep](bool) {
        cep->setFocus();
        const QVariant escolhido = F_PesquisaGlobal2->Open(
            QStringLiteral(
                "SELECT /*PRG # 4371*/ CP.CEP \"CEP\", CP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\"\n"
                "  FROM TAVRO_FIN.CEP CP JOIN TAVRO_FIN.CIDADE C ON CP.CODIGO_CIDADE = C.ID_CIDADE"),
            1, 3, 1, pgSingle);
        // A null result means nothing was chosen, and the row must then stay out of edit.
        if (escolhido.isNull())
            return;
        EditaLinha();
        MainTable->FieldByName(QStringLiteral("CEP"))->SetValue(escolhido);
        // Assigning the field from code is not an exit of the edit, so the address lookup is
        // called by hand. It has to follow SetValue, since it reads the postal code back from the
        // field.
        DBEditCEPExit(cep);
    });
    ui::on(pesquisaUnidade, &QToolButton::clicked, this, [this, unidade](bool) {
        unidade->setFocus();
        TQuery* q = F_PesquisaGlobal->Query;
        q->Close();
        q->SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Codigo_Unidade_Medida \"Código\" "
                           "FROM TAVRO_Mat.Unidade_Medida ORDER BY Descricao"));
        // The result goes into UNIDADE_MEDIDA, so it must be the code, the second column of the
        // select counting from one. Reordering the columns means changing this number.
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant escolhido = F_PesquisaGlobal->Open();
        if (escolhido.isNull())
            return;
        EditaLinha();
        MainTable->FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->SetValue(escolhido);
        // Runs the same check as a typed unit, after the field holds the chosen code.
        DBEditUnidadeExit(unidade);
    });
    ui::on(findChild<QToolButton*>(QStringLiteral("b_cep")), &QToolButton::clicked, this, [this](bool) { b_cepClick(nullptr); });
    ui::on(findChild<QToolButton*>(QStringLiteral("b_unidade")), &QToolButton::clicked, this,
           [this](bool) { b_unidadeClick(nullptr); });
    FirstTabField = Controle("DBEditNome");
}

void TF_Entidade2_FornecedorArmazemDetalhe::FormShow(QObject* sender)
{
    // Set before the base FormShow, so that it is already in place when that code runs.
    FirstTabField = Controle("DBEditNome");
    TDialogoLinha::FormShow(sender);
    // The supplier edit is inactive, so the name lookup is started from here instead of waiting
    // for an exit.
    DBEditFornecedorExit(nullptr);
}

void TF_Entidade2_FornecedorArmazemDetalhe::DBEditFornecedorExit(QObject*)
{
    if (!MainTable)
        return;
    TField* razao = MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"));
    const QVariant nome =
        BuscaCampo(QStringLiteral("tavro_mat.fornecedor"), QStringLiteral("razao_social"), QStringLiteral("codigo_fornecedor"),
                   QString(), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    // Comparing first keeps the mere opening of the dialog from putting the row into edit: if the
    // row already carries the supplier's current name, nothing is written. A new row or a renamed
    // supplier differs and is updated.
    if (razao->Value() == nome)
        return;
    EditaLinha();
    razao->SetValue(nome);
}

void TF_Entidade2_FornecedorArmazemDetalhe::DBEditCEPExit(QObject*)
{
    // Tabbing through the edit on a browsing row must neither query nor overwrite the stored
    // address.
    if (!MainTable || !MainTable->Editing())
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ c.descricao, cp.logradouro, c.uf FROM tavro_fin.cep cp\n"
                       "  JOIN tavro_fin.cidade c ON cp.codigo_cidade = c.id_cidade\n"
                       " WHERE cp.cep = :cep"));
    q.ParamByName(QStringLiteral("cep")).SetAsString(MainTable->FieldByName(QStringLiteral("CEP"))->AsString());
    q.Open();
    // The three fields are written whether or not the code is found. With a match, columns 0, 1
    // and 2 give city, street and state; with no match all three become null, so no address of a
    // previous postal code stays behind. BAIRRO is not part of the lookup and keeps its value.
    const bool achou = !q.IsEmpty();
    MainTable->FieldByName(QStringLiteral("CIDADE"))->SetValue(achou ? q.Fields(0)->Value() : QVariant());
    MainTable->FieldByName(QStringLiteral("ENDERECO"))->SetValue(achou ? q.Fields(1)->Value() : QVariant());
    MainTable->FieldByName(QStringLiteral("ESTADO"))->SetValue(achou ? q.Fields(2)->Value() : QVariant());
}

void TF_Entidade2_FornecedorArmazemDetalhe::DBEditUnidadeExit(QObject*)
{
    if (!MainTable || !MainTable->Editing())
        return;
    TField* unidade = MainTable->FieldByName(QStringLiteral("UNIDADE_MEDIDA"));
    // An empty unit is allowed and needs no lookup.
    if (unidade->AsString().isEmpty())
        return;
    // An unknown unit becomes empty.
    unidade->SetValue(BuscaCampo(QStringLiteral("tavro_mat.unidade_medida"), QStringLiteral("codigo_unidade_medida"),
                                 QStringLiteral("codigo_unidade_medida"), QString(), unidade->AsString()));
}

void TF_Entidade2_FornecedorArmazemDetalhe::b_cepClick(QObject*)
{
    // Opens the screen by its registered name. Nothing is read back into the row afterwards; the
    // address changes only through DBEditCEPExit.
    entities::AbreDialogo(QStringLiteral("TF_CEP"), this, {});
}

void TF_Entidade2_FornecedorArmazemDetalhe::b_unidadeClick(QObject*)
{
    entities::AbreDialogo(QStringLiteral("TF_Unidade_Medida"), this, {});
}

#include "u_entidade2_fornecedor_armazem_detalhe.moc"

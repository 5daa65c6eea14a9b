// TF_Entidade2_Fornecedor_ContasBancarias: one bank account of the entity, on the supplier screen's
// bank-account list: the entity's own, or a payee's (another active supplier whose name, document
// and bank data are copied); the document's caption and mask follow the holder's person kind.

#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "entities/kit/dialogo_linha.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TLigacao;
using Tipo = tavro::entities::TTipoLigacao;

// Edits one bank account row through the data source of the supplier screen's list, so the dialog
// has no query of its own for the row. A binding table builds most of the controls, and the
// constructor then wires their events. Ticking the payee box opens the supplier code; leaving that
// code, or choosing one in the lookup, copies the supplier's data into the row, then refreshes the
// bank name and the document mask. The handlers write through the row's fields, after putting the
// row in edit state or checking that it already is.
class TF_Entidade2_Fornecedor_ContasBancarias : public TDialogoLinha<TF_DetailGrid5> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner = nullptr);

    TDBCheckBox* DBCheckBox1 = nullptr;     // "Terceiro(Favorecido)"
    TDBEdit* DBEditFavorecido = nullptr;    // the payee's supplier code
    QToolButton* SpeedButton2 = nullptr;    // payee lookup
    TDBEdit* DBEditNome = nullptr;          // holder's name
    TDBRadioGroup* rgTipoPessoa = nullptr;  // holder's person kind
    QLabel* lblDocumento = nullptr;         // "CNPJ" or "CPF"
    TDBEdit* DBEditDocumento = nullptr;     // holder's document
    TDBEdit* DBEditBanco = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // bank lookup
    // Stores "1" for a current account and "2" for a savings account.
    TDBRadioGroup* rgTipoConta = nullptr;
    // Stores "1" for yes and "0" for no.
    TDBRadioGroup* rgAtiva = nullptr;

    void FormShow(QObject* sender) override;
    virtual void DBCheckBox1Click(QObject* sender);
    virtual void DBEditFavorecidoExit(QObject* sender);
    virtual void DBEditBancoExit(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void rgTipoPessoaClick(QObject* sender);

private:
    void Limpa(std::initializer_list<const char*> campos);
    // Taken from the supplier screen in the constructor, and bound to each control of the row; the
    // dialog does not create it.
    TDataSource* m_fonte = nullptr;
};

namespace {

// Static initialisation hands this factory to the registry with the class name as its key, before
// a dialog exists.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_ContasBancarias"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_ContasBancarias>(owner);
});

// Each entry gives the control's object name, its column, its caption and its kind, then
// optionally a text label with its column and a button. The order is the order of the form's rows,
// and the constructor relies on both the names and the positions.
const TLigacao kLigacoes[] = {
    {"", "DBCheckBox1", "BENEFICIARIO_TERCEIRO", "Terceiro(Favorecido)", Tipo::Marca},
    {"", "DBEditFavorecido", "CODIGO_FORNECEDOR", "Favorecido", Tipo::Edit, "DBTextFavorecido", "RAZAO_FAVORECIDO",
     "SpeedButton2"},
    {"", "DBEditNome", "NOME", "Razão", Tipo::Maiusculas},
    {"", "DBEditDocumento", "CNPJ_CPF_FAVORECIDO", "CNPJ", Tipo::Edit},
    {"", "DBEditBanco", "CODIGO_BANCO", "Banco", Tipo::Edit, "DBTextBanco", "NOME_BANCO", "SpeedButton1"},
    {"", "DBEditAgencia", "AGENCIA", "Agência", Tipo::Edit},
    {"", "DBEditDigitoAgencia", "DIGITO_AGENCIA", "Dígito", Tipo::Edit},
    {"", "DBEditConta", "CONTA", "Conta", Tipo::Edit},
    {"", "DBEditDigitoConta", "DIGITO_CONTA", "Dígito", Tipo::Edit},
};

// What a payee copies of its supplier row: the account row's column and the supplier's.
const std::pair<const char*, const char*> kCopia[] = {
    {"ID_ENTIDADE_FAVORECIDO", "ID_ENTIDADE"},
    {"RAZAO_FAVORECIDO", "RAZAO_SOCIAL"},
    {"NOME", "RAZAO_SOCIAL"},
    {"CNPJ_CPF_FAVORECIDO", "CGC"},
    {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA"},
    {"CODIGO_BANCO", "CODIGO_BANCO"},
    {"AGENCIA", "CODIGO_AGENCIA"},
    {"DIGITO_AGENCIA", "DIGITO_AGENCIA"},
    {"CONTA", "CONTA_CORRENTE_FORNECEDOR"},
    {"DIGITO_CONTA", "DIGITO_CONTA_CORRENTE"},
};

// A read-only edit in the button-face colour, an editable one in the window colour.
void SoLeitura(TDBEdit* edit, bool soLeitura)
{
    edit->SetReadOnly(soLeitura);
    QPalette cores = edit->palette();
    // QPalette::Base paints the background of the edit. Both colours come from the application's
    // palette and not from the edit's, so unlocking the edit brings back the normal colour
    // whatever was set before.
    cores.setColor(QPalette::Base, QApplication::palette().color(soLeitura ? QPalette::Button : QPalette::Base));
    edit->setPalette(cores);
}

}  // namespace

TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // Without the supplier screen there is no list to bind to, so construction stops before any
    // control is made.
    if (!entities::fornecedor::Aberta())
        throw Exception(QStringLiteral("A tela TF_Entidade2_Fornecedor_ContasBancarias precisa da tela de fornecedor aberta."));
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"));
    SetCaption(QStringLiteral("Contas Bancárias"));
    resize(560, 470);
    m_fonte = entities::fornecedor::FonteDaLista(entities::fornecedor::TListaAberta::ContasBancarias);
    auto* f = new QFormLayout;
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    f->setContentsMargins(9, 9, 9, 9);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const TLigacao& l : kLigacoes) {
        QWidget* w = entities::CriaControle(this, m_fonte, l);
        // Only an entry with a button or a text label needs a line that holds them beside the
        // control; the others go into the form bare.
        QWidget* linha = l.botao || l.texto ? entities::LinhaDoControle(this, m_fonte, l, w) : w;
        // The tick box takes a whole row and gets no separate caption label.
        if (l.tipo == Tipo::Marca) {
            f->addRow(linha);
            continue;
        }
        auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), this);
        f->addRow(rotulo, linha);
        // This caption is the only one that changes later: rgTipoPessoaClick switches it between
        // CNPJ and CPF, so its label is kept.
        if (QLatin1String(l.nome) == QLatin1String("DBEditDocumento")) {
            lblDocumento = rotulo;
            lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
        }
    }
    // The controls built in the loop are fetched back by object name. A name changed in kLigacoes
    // alone would give a null pointer here, and the wiring below would dereference it.
    DBCheckBox1 = findChild<TDBCheckBox*>(QStringLiteral("DBCheckBox1"));
    DBEditFavorecido = findChild<TDBEdit*>(QStringLiteral("DBEditFavorecido"));
    DBEditNome = findChild<TDBEdit*>(QStringLiteral("DBEditNome"));
    DBEditDocumento = findChild<TDBEdit*>(QStringLiteral("DBEditDocumento"));
    DBEditBanco = findChild<TDBEdit*>(QStringLiteral("DBEditBanco"));
    SpeedButton1 = findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    SpeedButton2 = findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    // The order of the options matters: rgTipoPessoaClick takes item 0 as "J" and item 1 as "F".
    rgTipoPessoa = entities::CriaGrupo(
        this, m_fonte, QStringLiteral("rgTipoPessoa"), QString(), QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
        {QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")}, {QStringLiteral("J"), QStringLiteral("F")});
    // Rows count from 0: the tick box is 0, the payee 1 and the name 2, so 3 puts the person kind
    // between the name and the document. An entry added above the document in kLigacoes needs this
    // number changed too.
    f->insertRow(3, rgTipoPessoa);
    rgTipoConta = entities::CriaGrupo(
        this, m_fonte, QStringLiteral("rgTipoConta"), QStringLiteral("Tipo Conta"), QStringLiteral("TIPO_CONTA"),
        {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")}, {QStringLiteral("1"), QStringLiteral("2")});
    rgAtiva = entities::CriaGrupo(this, m_fonte, QStringLiteral("rgAtiva"), QStringLiteral("Ativa"), QStringLiteral("ATIVA"),
                                  {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("1"), QStringLiteral("0")});
    f->addRow(rgTipoConta);
    f->addRow(rgAtiva);
    FormLayout->addLayout(f, 1);

    DBCheckBox1->OnClick = [this](QObject* s) { DBCheckBox1Click(s); };
    DBEditFavorecido->OnExit = [this](QObject* s) { DBEditFavorecidoExit(s); };
    DBEditBanco->OnExit = [this](QObject* s) { DBEditBancoExit(s); };
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });
    BindSearchKey(DBEditBanco, SpeedButton1);
    // F3 in the payee edit runs the payee lookup itself.
    DBEditFavorecido->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            SpeedButton2Click(DBEditFavorecido);
    };
    for (TDBRadioGroup* g : {rgTipoPessoa, rgTipoConta})
        g->OnClick = [this](QObject* s) { rgTipoPessoaClick(s); };
    FirstTabField = DBCheckBox1;
}

// Runs the two click handlers by hand after the base class, so that the locked edits, the document
// caption and the mask fit the row from the start, before the user has clicked anything.
void TF_Entidade2_Fornecedor_ContasBancarias::FormShow(QObject* sender)
{
    TDialogoLinha::FormShow(sender);
    DBCheckBox1Click(DBCheckBox1);
    rgTipoPessoaClick(rgTipoPessoa);
}

// Puts the row in edit state once and then clears the given columns, so callers need not do it
// themselves. The names must be columns of the list's data set.
void TF_Entidade2_Fornecedor_ContasBancarias::Limpa(std::initializer_list<const char*> campos)
{
    PoeEmEdicao();
    for (const char* c : campos)
        Campo(c)->Clear();
}

// Fits the controls to the tick. Unticking removes the link to the payee but keeps the holder's
// name, document and bank data, which can then be edited as the entity's own.
void TF_Entidade2_Fornecedor_ContasBancarias::DBCheckBox1Click(QObject*)
{
    if (!MainTable)
        return;
    const bool terceiro = DBCheckBox1->isChecked();
    // FormShow calls this too, so the fields are cleared only in a row that is already being
    // edited; just opening a row to look at it changes nothing.
    if (!terceiro && EmEdicaoLinha()) {
        for (const char* c : {"ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "CODIGO_FORNECEDOR"})
            if (!Campo(c)->IsNull())
                Campo(c)->Clear();
    }
    // With a payee, the name, document and person kind come from the supplier's row and are
    // locked, while the bank, branch and account edits stay open.
    SoLeitura(DBEditNome, terceiro);
    SoLeitura(DBEditDocumento, terceiro);
    rgTipoPessoa->setEnabled(!terceiro);
    DBEditFavorecido->setEnabled(terceiro);
    SpeedButton2->setEnabled(terceiro);
}

// Turns the payee's code into a copy of that supplier's data. SpeedButton2Click calls it as well,
// so a chosen code goes through the same check as a typed one.
void TF_Entidade2_Fornecedor_ContasBancarias::DBEditFavorecidoExit(QObject*)
{
    if (!MainTable)
        return;
    const double codigo = Campo("CODIGO_FORNECEDOR")->AsFloat();
    // A code of 0 means no payee. The three fields are tested first because Limpa would put the
    // row in edit state even with nothing to clear.
    if (codigo == 0) {
        if (!Campo("CODIGO_FORNECEDOR")->IsNull() || !Campo("ID_ENTIDADE_FAVORECIDO")->IsNull() ||
            !Campo("RAZAO_FAVORECIDO")->IsNull())
            Limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"});
        return;
    }
    // An active supplier only.
    const std::unique_ptr<TParams> favorecido =
        BuscaRegistro(QStringLiteral("TAVRO_MAT.FORNECEDOR"),
                      QStringLiteral("ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, "
                                     "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE"),
                      QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("SITUACAO = 'A'"), codigo);
    // A code that does not exist and a supplier whose SITUACAO is not 'A' both end here. The code
    // is cleared before the message is shown, and Abort must not return, because the copy below
    // dereferences favorecido.
    if (!favorecido) {
        Limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CODIGO_BANCO",
               "AGENCIA", "CONTA", "DIGITO_AGENCIA", "DIGITO_CONTA"});
        MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), MsgKind::Warning, kOK);
        Abort();
    }
    PoeEmEdicao();
    // An empty supplier value clears its column instead of being skipped, so nothing of an earlier
    // payee stays there. For example, a supplier with no DIGITO_CONTA_CORRENTE leaves DIGITO_CONTA
    // null, even if the previous payee had filled it.
    for (const auto& [destino, origem] : kCopia) {
        const QString valor = favorecido->ParamByName(QString::fromLatin1(origem)).AsString();
        if (valor.isEmpty())
            Campo(destino)->Clear();
        else
            Campo(destino)->SetAsString(valor);
    }
    // Writing CODIGO_BANCO from code does not make the user leave the bank edit, so its exit
    // handler is called for the bank's name. The next call fits the caption and the mask to the
    // person kind just copied.
    DBEditBancoExit(DBEditBanco);
    rgTipoPessoaClick(rgTipoPessoa);
}

// Keeps the bank's name beside its code. It runs when the edit is left, after a lookup and after a
// payee is copied.
void TF_Entidade2_Fornecedor_ContasBancarias::DBEditBancoExit(QObject*)
{
    if (!MainTable || Campo("CODIGO_BANCO")->IsNull())
        return;
    const QVariant nome = BuscaCampo(QStringLiteral("tavro_fin.banco"), QStringLiteral("nome"), QStringLiteral("codigo_banco"),
                                     QString(), Campo("CODIGO_BANCO")->AsFloat());
    // The name is written only when it differs, so tabbing through the edit of an unchanged row
    // does not put that row in edit state.
    if (nome.isNull() || Campo("NOME_BANCO")->Value() == nome)
        return;
    PoeEmEdicao();
    Campo("NOME_BANCO")->SetValue(nome);
}

void TF_Entidade2_Fornecedor_ContasBancarias::SpeedButton1Click(QObject*)
{
    DBEditBanco->setFocus();
    const QVariant banco = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG # 4371*/ CODIGO_BANCO \"Código\", NOME \"Descrição\" FROM TAVRO_FIN.BANCO ORDER BY CODIGO_BANCO"),
        1, 2, 1, pgSingle, QString());
    // A null answer means that no bank was chosen, and the row stays as it was.
    if (banco.isNull())
        return;
    PoeEmEdicao();
    Campo("CODIGO_BANCO")->SetValue(banco);
    DBEditBancoExit(DBEditBanco);
}

void TF_Entidade2_Fornecedor_ContasBancarias::SpeedButton2Click(QObject*)
{
    // F3 in the payee edit calls this handler directly and not through the button, so the button's
    // state has to be tested here.
    if (!SpeedButton2->isEnabled())
        return;
    DBEditFavorecido->setFocus();
    const QVariant favorecido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG # 4371*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TAVRO_MAT.FORNECEDOR\n"
            " WHERE SITUACAO = 'A' ORDER BY CODIGO_FORNECEDOR"),
        1, 2, 1, pgSingle, QString());
    if (favorecido.isNull())
        return;
    PoeEmEdicao();
    Campo("CODIGO_FORNECEDOR")->SetValue(favorecido);
    // The copy and the check for an active supplier happen in the exit handler, which the lookup
    // must call itself after setting the code.
    DBEditFavorecidoExit(DBEditFavorecido);
}

// Fits the document's caption and edit mask to the selected person kind.
void TF_Entidade2_Fornecedor_ContasBancarias::rgTipoPessoaClick(QObject*)
{
    if (!MainTable)
        return;
    const int item = rgTipoPessoa->ItemIndex();
    // With no person kind selected there is nothing to choose a mask by, so caption and mask keep
    // their last state.
    if (item < 0)
        return;
    const QString tipo = item == 0 ? QStringLiteral("J") : QStringLiteral("F");
    lblDocumento->setText(item == 0 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The CASE picks one of two mask columns of the configuration row by the kind passed in. With
    // the second option selected, item is 1, tipo is "F", the caption becomes CPF and MASCARA_CPF
    // is returned.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ CASE :TIPO_ENTIDADE WHEN 'J' THEN C.MASCARA_CNPJ WHEN 'F' THEN C.MASCARA_CPF END \"MASCARA\"\n"
        "  FROM TAVRO.CONFIG_TAVRO C"));
    q.ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(tipo);
    q.Open();
    // A configuration table without rows gives an empty mask and not an error.
    const QString mascara = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    Campo("CNPJ_CPF_FAVORECIDO")->SetEditMask(mascara);
    DBEditDocumento->SetEditMask(mascara);  // shown at once
}

#include "u_entidade2_fornecedor_contas_bancarias.moc"

/*
 * Edits one record that ties a supplier to an entry category, a ledger account, an optional
 * company and a history. PreparaDetalhe must run first: it stores the supplier, opens the query
 * for one record and, if asked, starts an insert. While the user types, the edit exits and the
 * searches fill in descriptions, and mostraRotulos refreshes the two labels that are not bound to
 * fields. On posting, antesDoPost turns the visible account and history numbers into the stored
 * keys and refuses invalid data. The update object then writes the row, and the supplier's
 * accounting data is updated after a save.
 */
#include "entities/fornecedor/dialogos/u_entidade2_fornecedor_conta_categoria.h"

#include "entities/componentes.h"
#include "entities/fornecedor/fornecedor_aberto.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Makes the dialog available by name from program start; whoever opens it must use this exact
// text.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor_Conta_Categoria"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Fornecedor_Conta_Categoria>(owner);
});

// The supplier accounts of the company or of the company it is a branch of (alias cc).
const char* const kContaDaEmpresa =
    "   AND EXISTS (SELECT 1 FROM tavro_fis.conta_contabil_fornecedor cf WHERE cf.codigo_conta_contabil = cc.codigo_conta_contabil)\n"
    "   AND (cc.codigo_empresa = :codigo_empresa\n"
    "        OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM tavro_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa))";

}  // namespace

// Builds the query, its update statements and the controls, then wires the exits and searches. The
// query stays closed here, so handlers that can fire during construction have to cope with an
// inactive dataset.
TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Conta_Categoria"));
    SetCaption(QStringLiteral("Conta Categoria"));
    // The joined columns (account number, descriptions, history code, company name) exist for
    // display and typing. They are not columns the update statements write, so whatever must be
    // stored from them is converted in antesDoPost.
    qryContaCategoria = entities::NovaQuery(
        this, "qryContaCategoria",
        QStringLiteral(
            "SELECT /*PRG # 4371*/ CG.*, CN.DESCRICAO \"DESCRICAO_CATEGORIA_ENTRADA\", C.CONTA \"NUMERO_CONTA\",\n"
            "       C.DESCRICAO \"DESCRICAO_CONTA\", H.CODIGO_HISTORICO, H.DESCRICAO \"DESCRICAO_HISTORICO\",\n"
            "       E.RAZAO_SOCIAL \"RAZAO_SOCIAL_EMPRESA\"\n"
            "  FROM TAVRO_MAT.CONTA_CATEGORIA CG\n"
            "  JOIN TAVRO_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = CG.SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  JOIN TAVRO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CG.CODIGO_CONTA_CONTABIL\n"
            "  LEFT JOIN TAVRO_FIS.HISTORICO H ON H.ID_HISTORICO = CG.ID_HISTORICO\n"
            "  LEFT JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CG.CODIGO_EMPRESA\n"
            " WHERE CG.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
            "   AND CG.SEQUENCIAL_CONTA_CATEGORIA = :sequencial_conta_categoria"));
    // The types are fixed here because the parameters get their values only later, in
    // PreparaDetalhe.
    qryContaCategoria->ParamByName(QStringLiteral("codigo_fornecedor")).SetDataType(ftFloat);
    qryContaCategoria->ParamByName(QStringLiteral("sequencial_conta_categoria")).SetDataType(ftInteger);
    // Posting only changes the cached row; the database is reached when the updates are applied
    // through usqlContaCategoria. A select with joins needs these explicit statements to be
    // written back.
    qryContaCategoria->SetCachedUpdates(true);
    // Only the six columns of CONTA_CATEGORIA are written. UPDATE and DELETE find the row by the
    // OLD_ value, the key as it was read. A new column must be added to both the INSERT and the
    // UPDATE, as well as being in the select.
    usqlContaCategoria = entities::NovaAtualizacao(
        this, "usqlContaCategoria",
        QStringLiteral(
            "INSERT /*PRG # 4371*/ INTO TAVRO_MAT.CONTA_CATEGORIA\n"
            "  (SEQUENCIAL_CONTA_CATEGORIA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA,\n"
            "   CODIGO_CONTA_CONTABIL, ID_HISTORICO)\n"
            "VALUES (:SEQUENCIAL_CONTA_CATEGORIA, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA,\n"
            "        :CODIGO_CONTA_CONTABIL, :ID_HISTORICO)"),
        QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_MAT.CONTA_CATEGORIA\n"
                       "   SET CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
                       "       SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA,\n"
                       "       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO\n"
                       " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"),
        QStringLiteral(
            "DELETE /*PRG # 4371*/ FROM TAVRO_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    qryContaCategoria->SetUpdateObject(usqlContaCategoria);
    // Gives a new row its key and its supplier. The sequence number is drawn at insert time, so an
    // insert that is later abandoned leaves a gap in the numbering. m_fornecedor has to be set
    // before Insert is called.
    qryContaCategoria->AfterInsert = [this](TDataSet*) {
        TQuery* q = qryContaCategoria;
        q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_MAT.SQ_CONTA_CATEGORIA")));
        q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(m_fornecedor);
    };
    qryContaCategoria->BeforePost = [this](TDataSet*) { antesDoPost(); };
    // The constraint name goes along with the message for a repeated category and account; the
    // last text is the general one. uaAbort then stops the applying of the updates.
    qryContaCategoria->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        entities::fornecedor::MostraErroGravacao(
            e, QStringLiteral("TAVRO_MAT.MAT0135_0001"),
            QStringLiteral("Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas."),
            QStringLiteral("Erro durante a gravação dos dados."));
        action = uaAbort;
    };
    Fonte->SetDataSet(qryContaCategoria);
    // Saving is possible only while the row is in insert or edit, so the button follows each state
    // change.
    Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };
    // The two labels are plain QLabels with no field behind them, so they would keep the previous
    // row's text without this refresh.
    Fonte->OnDataChange = [this](TDataSource*, TField*) { mostraRotulos(); };

    // For descriptions that are fields of the query: the control follows the field by itself.
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = new TDBText(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(Fonte);
        t->SetDataField(QString::fromLatin1(campo));
        Formulario()->addRow(QString(), t);
    };
    // For descriptions that mostraRotulos looks up and sets by hand.
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        Formulario()->addRow(QString(), l);
        return l;
    };
    DBEdit1 = Edita("DBEdit1", "CODIGO_EMPRESA", QStringLiteral("Empresa"), &b_pesquisaEmpresa, "b_pesquisaEmpresa");
    texto("DBTextEmpresa", "RAZAO_SOCIAL_EMPRESA");
    DBEdit2 =
        Edita("DBEdit2", "SEQUENCIAL_CATEGORIA_ENTRADA", QStringLiteral("Categoria Entrada"), &SpeedButton1, "SpeedButton1");
    lblCategoria = rotulo("lblCategoria");
    DBEdit3 = Edita("DBEdit3", "NUMERO_CONTA", QStringLiteral("Conta Contábil"), &SpeedButton2, "SpeedButton2");
    lblConta = rotulo("lblConta");
    DBEdit4 = Edita("DBEdit4", "CODIGO_HISTORICO", QStringLiteral("Histórico"), &SpeedButton3, "SpeedButton3");
    texto("DBTextHistorico", "DESCRICAO_HISTORICO");
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;

    // The exits: the company's and the history's descriptions (the row put into edit), the account.
    auto descricao = [this](TDBEdit* edit, const char* codigo, const char* destino, const char* tabela, const char* campo,
                            const char* chave) {
        // The handler outlives this call, so it keeps copies of the pointers; they point to string
        // literals, which last as long as the program. Pass no temporary text here.
        edit->OnExit = [this, codigo, destino, tabela, campo, chave](QObject*) {
            TField* c = qryContaCategoria->FieldByName(QString::fromLatin1(codigo));
            // Leaving an empty edit on a row that is not being edited must not start an edit. With
            // an empty code on a row already in edit, the code goes on and clears the description.
            if (!qryContaCategoria->Active() || (c->IsNull() && !EmEdicaoLinha()))
                return;
            // The description is a field of the row, so the row must be in edit before it can be
            // assigned.
            PoeEmEdicao();
            qryContaCategoria->FieldByName(QString::fromLatin1(destino))
                ->SetValue(c->IsNull() ? QVariant()
                                       : BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo),
                                                    QString::fromLatin1(chave), QString(), c->AsFloat()));
        };
    };
    descricao(DBEdit1, "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "tavro_fis.empresa", "razao_social", "codigo_empresa");
    descricao(DBEdit4, "CODIGO_HISTORICO", "DESCRICAO_HISTORICO", "TAVRO_FIS.Historico", "Descricao", "Codigo_Historico");
    DBEdit2->OnExit = [this](QObject*) { mostraRotulos(); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };

    // Offers only companies the user has permission for and that have at least one ledger account,
    // the same two conditions antesDoPost checks for a typed company.
    LigaPesquisa(DBEdit1, b_pesquisaEmpresa, QStringLiteral("CODIGO_EMPRESA"), [] {
        return F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT /*PRG # 4371*/ e.codigo_empresa \"Código\", e.razao_social \"Razão Social\"\n"
                           "  FROM tavro_fis.empresa e\n"
                           " WHERE tavro.permissao_empresa(e.codigo_empresa) = 1\n"
                           "   AND EXISTS (SELECT 1 FROM tavro_fis.conta_contabil c WHERE c.codigo_empresa = e.codigo_empresa)"),
            1, 2, 3, pgWordSearch, QString());
    });
    // Lists active categories only, in line with the refusal of inactive ones in antesDoPost.
    LigaPesquisa(DBEdit2, SpeedButton1, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), [this] {
        return Pesquisa(
            QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Sequencial_Categoria_Entrada \"Categoria Entrada\"\n"
                           "  FROM TAVRO_MAT.Categoria_Nota_Entrada\n"
                           " WHERE ativa = 1 AND Descricao LIKE :wordsearch"),
            2, true);
    });
    LigaPesquisa(DBEdit3, SpeedButton2, QStringLiteral("NUMERO_CONTA"), [this]() -> QVariant {
        // Warns when no account is set up, but does not stop the search, which then opens anyway.
        VerificaContas();
        // The filters match those of antesDoPost: active, no child accounts, a supplier account of
        // the company or its parent. A chosen account therefore passes those checks as long as the
        // company isn't changed afterwards. Change both places together.
        return F_PesquisaGlobal5->Open(
            QStringLiteral(
                "SELECT /*PRG # 4371*/ cc.conta \"Conta Contábil\", cc.descricao \"Descrição\", cc.classificacao \"Classificação\"\n"
                "  FROM tavro_fis.conta_contabil cc\n"
                " WHERE cc.ativa = 1 AND pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0\n") +
                QString::fromLatin1(kContaDaEmpresa) + QStringLiteral("\n ORDER BY cc.classificacao"),
            {{QStringLiteral("codigo_empresa"), Empresa()}}, 1, 2, 3, pgWordSearch, QString());
    });
    LigaPesquisa(DBEdit4, SpeedButton3, QStringLiteral("CODIGO_HISTORICO"), [this] {
        return Pesquisa(QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Codigo_Historico \"Código\"\n"
                                       "  FROM TAVRO_FIS.Historico WHERE Descricao LIKE :wordsearch"),
                        2, true);
    });
    // F3 in the company edit only while its button is enabled (LigaPesquisa's rule).
    resize(560, 260);
}

// Loads one record, or starts a new one when Insere is true. B_NovoClick passes 0 as the sequence
// number for that case.
void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(int CFornec, int CSequencial, bool Insere)
{
    // Must come before Insert, because AfterInsert copies this member into the new row.
    m_fornecedor = CFornec;
    // Closed first so that reopening runs the select with the new parameter values.
    qryContaCategoria->Close();
    qryContaCategoria->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(CFornec);
    qryContaCategoria->ParamByName(QStringLiteral("sequencial_conta_categoria")).SetAsInteger(CSequencial);
    qryContaCategoria->Open();
    if (Insere)
        qryContaCategoria->Insert();
    // Set explicitly along with the labels, so the button and texts match the row just loaded even
    // if no event has fired for it.
    B_Grava->setEnabled(EmEdicaoLinha());
    mostraRotulos();
}

// The company whose accounts apply: the row's own, or the current company when the query is closed
// or the field is null. With company 7 in the row it gives 7; with the field empty and current
// company 3 it gives 3.
double TF_Entidade2_Fornecedor_Conta_Categoria::Empresa() const
{
    TField* empresa = qryContaCategoria->Active() ? qryContaCategoria->FieldByName(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    return empresa && !empresa->IsNull() ? empresa->AsFloat() : GetEmpresaAtual().toDouble();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::VerificaContas()
{
    // Without a company in the edit the count covers every company's accounts, and the EMPRESA
    // parameter is left out of the SQL. It may only be set when the condition was added, hence the
    // same test twice.
    const bool comEmpresa = !DBEdit1->text().trimmed().isEmpty();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(1) QTD_CONTA \n"
                                   "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
                                   " WHERE PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                                   "   AND EXISTS (SELECT 1 FROM TAVRO_FIS.CONTA_CONTABIL_FORNECEDOR CF\n"
                                   "                WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
                                   "   AND C.ATIVA = 1") +
                    (comEmpresa ? QStringLiteral("\n   AND C.CODIGO_EMPRESA = :EMPRESA") : QString()));
    if (comEmpresa)
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(Empresa());
    q.Open();
    // Zero means no active supplier account without children exists for that choice; the message
    // is information only and the caller carries on.
    if (q.Fields(0)->AsInteger() == 0)
        MessageDlg(QStringLiteral("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\""),
                   MsgKind::Information, kOK);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::mostraRotulos()
{
    // Data-change events can arrive while the query is closed, including during construction,
    // before the labels exist. Returning here keeps them from being touched.
    if (!qryContaCategoria->Active())
        return;
    TField* categoria = qryContaCategoria->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Looked up from the code currently in the row, so the text follows a category changed but not
    // yet saved. A null code empties the label.
    lblCategoria->setText(categoria->IsNull()
                              ? QString()
                              : BuscaCampo(QStringLiteral("TAVRO_MAT.Categoria_Nota_Entrada"), QStringLiteral("Descricao"),
                                           QStringLiteral("Sequencial_Categoria_Entrada"), QString(), categoria->AsFloat())
                                    .toString());
    TField* conta = qryContaCategoria->FieldByName(QStringLiteral("NUMERO_CONTA"));
    QString descricao;
    // An empty account number skips the query and leaves the description empty, which clears the
    // label below.
    if (!conta->AsString().trimmed().isEmpty()) {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The fragment starts with AND and refers to alias cc, so it has to follow a WHERE on a
        // table with that alias. For a company 12 registered as a branch of 10, it accepts
        // supplier accounts of 12 and of 10. An account outside that set leaves the label blank.
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ cc.descricao FROM tavro_fis.conta_contabil cc\n WHERE cc.conta = :conta\n") +
            QString::fromLatin1(kContaDaEmpresa));
        q.ParamByName(QStringLiteral("conta")).SetAsString(conta->AsString().trimmed());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Empresa());
        q.Open();
        if (!q.IsEmpty())
            descricao = q.Fields(0)->AsString();
    }
    lblConta->setText(descricao);
}

// Early check of a typed account: it must exist for the company or its parent. Whether it is
// active, has no children and is a supplier account is decided only at posting, in antesDoPost.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit3Exit(QObject*)
{
    if (!qryContaCategoria->Active())
        return;
    const QString numero = qryContaCategoria->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed();
    // An empty number is accepted when leaving the edit, so the user can move around the form;
    // antesDoPost refuses it.
    if (numero.isEmpty()) {
        lblConta->clear();
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ cc.codigo_conta_contabil, cc.descricao, cc.ativa,\n"
                       "       pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) \"possui_filhos\"\n"
                       "  FROM tavro_fis.conta_contabil cc\n"
                       " WHERE cc.conta = :conta\n"
                       "   AND (cc.codigo_empresa = :codigo_empresa\n"
                       "        OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM tavro_fis.filial f\n"
                       "                                  WHERE f.codigo_empresa_filial = :codigo_empresa))"));
    q.ParamByName(QStringLiteral("conta")).SetAsString(numero);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Empresa());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Veltrana!"), MsgKind::Warning,
                   kOK);
        // The old description would belong to another account, so it goes before the focus returns
        // to the edit and Abort ends the exit.
        lblConta->clear();
        DBEdit3->setFocus();
        Abort();
    }
    lblConta->setText(q.FieldByName(QStringLiteral("descricao"))->AsString());
}

// Last gate before the row is posted, run whichever way the post was started. It fills the two
// stored keys from the visible numbers and refuses through recusa, so a refused row stays
// unposted.
void TF_Entidade2_Fornecedor_Conta_Categoria::antesDoPost()
{
    TQuery* r = qryContaCategoria;
    // Shows the reason, moves to the edit at fault and aborts. The checks below rely on Abort not
    // returning: after an empty result they would go on to read fields of a row that isn't there.
    auto recusa = [](const QString& texto, QWidget* edit) {
        MessageDlg(texto, MsgKind::Error, kOK);
        // Focus is moved only to an edit that can take it.
        if (edit->isVisible() && edit->isEnabled())
            edit->setFocus();
        Abort();
    };
    // The history's key.
    TField* historico = r->FieldByName(QStringLiteral("CODIGO_HISTORICO"));
    // The user types CODIGO_HISTORICO, but the table stores ID_HISTORICO. If code 15 belongs to id
    // 230, 230 is stored. It is worked out again on each post, so a changed code leaves no old id
    // behind, and an empty code stores null.
    r->FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(historico->IsNull() ? QVariant()
                                       : BuscaCampo(QStringLiteral("tavro_fis.historico"), QStringLiteral("id_historico"),
                                                    QStringLiteral("codigo_historico"), QString(), historico->AsFloat()));
    const QString numero = r->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed();
    if (numero.isEmpty())
        recusa(QStringLiteral("A conta contábil deve ser informada!"), DBEdit3);
    // A supplier account of the company or of its group.
    TQuery conta;
    conta.SetDatabaseName(QStringLiteral("Data_Base"));
    // The same number can exist in both the company and its parent. The order makes the choice
    // repeatable: if the number has keys 35 and 80, the row with 35 is the one checked and stored.
    conta.SQL().SetText(QStringLiteral("SELECT /*PRG # 4371*/ cc.codigo_conta_contabil, cc.ativa,\n"
                                       "       pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) \"possui_filhos\"\n"
                                       "  FROM tavro_fis.conta_contabil cc\n"
                                       " WHERE cc.conta = :conta\n") +
                        QString::fromLatin1(kContaDaEmpresa) + QStringLiteral("\n ORDER BY cc.codigo_conta_contabil"));
    conta.ParamByName(QStringLiteral("conta")).SetAsString(numero);
    conta.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Empresa());
    conta.Open();
    if (conta.IsEmpty())
        recusa(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"), DBEdit3);
    if (conta.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!!"), DBEdit3);
    if (conta.FieldByName(QStringLiteral("possui_filhos"))->AsInteger() > 0)
        recusa(QStringLiteral("Conta Contábil informada não é de último nível!!"), DBEdit3);
    // Reached only after the account passed all the checks above; this key, not the typed number,
    // is what the update statements write.
    r->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
        ->SetValue(conta.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
    // A company given must be the user's and have a chart of accounts.
    TField* empresa = r->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // A row may have no company. Its account was then checked against the current company, through
    // Empresa.
    if (!empresa->IsNull()) {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ 1 FROM tavro_fis.empresa e\n"
                           " WHERE e.codigo_empresa = :EMPRESA AND tavro.permissao_empresa(e.codigo_empresa) = 1\n"
                           "   AND EXISTS (SELECT 1 FROM tavro_fis.conta_contabil c WHERE c.codigo_empresa = e.codigo_empresa)"));
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa->AsFloat());
        q.Open();
        if (q.IsEmpty())
            recusa(QStringLiteral(
                       "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"),
                   DBEdit1);
    }
    // The category active.
    const QVariant ativa = BuscaCampo(QStringLiteral("TAVRO_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("ativa"),
                                      QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
                                      r->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsFloat());
    // Refuses only when the flag was found and is 0; a null answer lets the post go on.
    if (!ativa.isNull() && ativa.toInt() == 0)
        recusa(QStringLiteral("A categoria informada não está ativa!"), DBEdit2);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::B_GravaClick(QObject* sender)
{
    // The save comes first: if an exception leaves the base method, the accounting update for the
    // supplier is skipped.
    TDialogoLinha::B_GravaClick(sender);
    entities::fornecedor::AtualizaContabilidade(m_fornecedor);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::B_NovoClick(QObject*)
{
    // Saves pending work before starting another record; a row not being edited has nothing to
    // save. ExecutaOnExit comes first so that the checks tied to leaving an edit run before the
    // row is stored.
    if (EmEdicaoLinha()) {
        ExecutaOnExit();
        GravaItem();
        entities::fornecedor::AtualizaContabilidade(m_fornecedor);
    }
    // Reuses the same dialog for the same supplier: a fresh insert, then FormShow again to set the
    // form up as on a first opening.
    PreparaDetalhe(m_fornecedor, 0, true);
    FormShow(this);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::FormClose(QObject* sender, TCloseAction& action)
{
    // The base handles the close while the query is still open; only then is the row released.
    TDialogoLinha::FormClose(sender, action);
    qryContaCategoria->Close();
}

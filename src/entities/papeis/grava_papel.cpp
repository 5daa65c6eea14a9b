// The role save: the members' table, the link queries, the save's steps, the close question and
// the screens' common button rules.

#include "entities/papeis/grava_papel.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/linha_atual.h"
#include "framework/detail_grid_base.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QToolButton>

namespace tavro::entities {

namespace {

bool EmEdicao(const TDataSet* ds)
{
    return ds->Editing();
}

TDataSet& EntidadeAberta()
{
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela de entidade não está aberta."));
    return *F_Entidade2_Detalhe->qryEntidade;
}

QVariant Entidade(const char* coluna)
{
    return EntidadeAberta().FieldByName(QString::fromLatin1(coluna))->Value();
}

void CopiaEntidade(TGravaPapel& g);

// Before the apply: the member's code rule and the entity's columns written into the row.
void EscreveEntidade(TGravaPapel& g)
{
    const TMembroPapel& m = *g.membro;
    TDataSet* ds = g.papel;
    const QString codigo = m.campoCodigo ? QString::fromLatin1(m.campoCodigo) : QString();
    const double codigoEntidade = EntidadeAberta().FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat();
    if (m.codigo == TRegraCodigo::NaInsercao && ds->State() == dsInsert)
        ds->FieldByName(codigo)->SetAsFloat(codigoEntidade);
    if (m.codigo == TRegraCodigo::QuandoLivre) {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QString::fromLatin1(m.consultaCodigo));
        q.ParamByName(QStringLiteral("p_codigo_entidade")).SetAsFloat(codigoEntidade);
        q.Open();
        if (q.IsEmpty()) {
            if (!EmEdicao(ds))
                ds->Edit();
            ds->FieldByName(codigo)->SetAsFloat(codigoEntidade);
        }
    }
    TEntidade& e = *g.entidade;
    switch (m.escrita) {
    case TEscritaPapel::SoId:
    case TEscritaPapel::Nenhuma:
        e.ID = Entidade("ID_ENTIDADE").toInt();
        if (m.escrita == TEscritaPapel::SoId)
            ds->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsInteger(e.ID);
        return;
    default: break;
    }
    if (m.poeEmEdicao && !EmEdicao(ds))
        ds->Edit();
    CopiaEntidade(g);
}

// The entity's columns the member writes into the row, from the entity as the detail screen holds it.
void CopiaEntidade(TGravaPapel& g)
{
    const TMembroPapel& m = *g.membro;
    TDataSet* ds = g.papel;
    TEntidade& e = *g.entidade;
    if (m.escrita == TEscritaPapel::SoId || m.escrita == TEscritaPapel::Nenhuma)
        return;
    F_Entidade2_Detalhe->PegaDadosEntidade(e);
    if (m.escrita == TEscritaPapel::IdNomeEmEdicao && !EmEdicao(ds))
        return;
    ds->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetAsInteger(e.ID);
    if (m.escrita != TEscritaPapel::Copia) {
        ds->FieldByName(QStringLiteral("NOME"))->SetAsString(e.Nome);
        return;
    }
    for (const TColunaCopia& c : CopiaPapel(m.papel).colunas)
        if (!c.soDetalhe)
            ds->FieldByName(QString::fromLatin1(c.coluna))->SetValue(ValorCampo(e, c.campo));
}

// After the apply: the link of the entity to the role, made when missing.
void GaranteRelacionamento(TGravaPapel& g)
{
    TQuery* existe = g.qryRelacEntidade;
    const double tipo = F_Entidade2_Detalhe->Q_Parametro_Setup->FieldByName(g.coluna)->AsFloat();
    existe->Close();
    existe->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(g.entidade->ID);
    existe->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(tipo);
    existe->Open();
    if (existe->IsEmpty()) {
        TQuery* prox = g.qryProxIdRelacEntidade;
        double id = 0;
        prox->Open();
        try {
            id = prox->FieldByName(QStringLiteral("RESULT"))->AsInteger();
        } catch (...) {
            prox->Close();
            throw;
        }
        prox->Close();
        TQuery* ins = g.qryInsRelacEntidade;
        ins->ParamByName(QStringLiteral("ID_RELACIONAMENTO_ENTIDADE")).SetAsFloat(id);
        ins->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(g.entidade->ID);
        ins->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE"))
            .SetAsFloat(F_Entidade2_Detalhe->Q_Parametro_Setup->FieldByName(g.coluna)->AsFloat());
        ins->ExecSQL();
    }
    existe->Close();
}

}  // namespace

namespace {

constexpr std::array<TMembroPapel, kPapeis> kMembros{{
    {Papel::Assessor, "Q_AssessorPecuario", TEscritaPapel::SoId},
    {Papel::Cliente, "qryCliente", TEscritaPapel::Copia, TRegraCodigo::NaInsercao, "CODIGO_CLIENTE", nullptr, true},
    {Papel::Fornecedor, "qryFornecedor", TEscritaPapel::Copia, TRegraCodigo::NaInsercao, "CODIGO_FORNECEDOR", nullptr},
    {Papel::Funcionario, "qryFuncionario", TEscritaPapel::IdNome},
    {Papel::Pecuarista, "Q_Pecuarista", TEscritaPapel::Nenhuma},
    {Papel::Representante, "qryRepresentante", TEscritaPapel::Copia, TRegraCodigo::QuandoLivre, "CODIGO_REPRESENTANTE",
     "SELECT  1  FROM TAVRO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :p_codigo_entidade", true},
    {Papel::Transportadora, "QryTransportadora", TEscritaPapel::SoId},
    {Papel::Cooperado, "QryCooperado", TEscritaPapel::SoId},
    {Papel::Terceiro, "qryFuncionario", TEscritaPapel::IdNomeEmEdicao},
}};

constexpr bool MembrosEmOrdem()
{
    for (int i = 0; i < kPapeis; ++i)
        if (static_cast<int>(kMembros[i].papel) != i)
            return false;
    return true;
}
static_assert(MembrosEmOrdem(), "each member at its role's place");

}  // namespace

const std::array<TMembroPapel, kPapeis>& MembrosPapel()
{
    return kMembros;
}

const TMembroPapel& MembroPapel(Papel papel)
{
    return kMembros[static_cast<int>(papel)];
}

void CriaConsultasRelacionamento(QObject* owner, const QString& tag, TGravaPapel& g)
{
    const QString t = tag.isEmpty() ? QString() : tag + QLatin1Char(' ');
    g.qryRelacEntidade = NovaQuery(owner, "qryRelacEntidade",
                                   QStringLiteral("SELECT %1ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE\n"
                                                  "  FROM TAVRO_VEN.RELACIONAMENTO_ENTIDADE\n"
                                                  " WHERE ID_ENTIDADE = :ID_ENTIDADE\n"
                                                  "   AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE")
                                       .arg(t));
    g.qryProxIdRelacEntidade =
        NovaQuery(owner, "qryProxIdRelacEntidade",
                  QStringLiteral("SELECT %1nextval('TAVRO_VEN.SQ_RELACIONAMENTO_ENTIDADE') \"RESULT\" FROM DUAL").arg(t));
    g.qryInsRelacEntidade = NovaQuery(owner, "qryInsRelacEntidade",
                                      QStringLiteral("INSERT %1INTO TAVRO_VEN.RELACIONAMENTO_ENTIDADE\n"
                                                     "  (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
                                                     "VALUES\n"
                                                     "  (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)")
                                          .arg(t));
    for (TQuery* q : {g.qryRelacEntidade, g.qryInsRelacEntidade})
        for (const char* p : {"ID_ENTIDADE", "ID_TIPO_ENTIDADE"})
            q->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    g.qryInsRelacEntidade->ParamByName(QStringLiteral("ID_RELACIONAMENTO_ENTIDADE")).SetDataType(ftFloat);
}

TGravaPapel NovaGravacao(QObject* owner, Papel papel, TDataSet* dataset, const QString& tag, TEntidade* entidade)
{
    TGravaPapel g;
    g.membro = &MembroPapel(papel);
    g.papel = dataset;
    g.coluna = QString::fromLatin1(InfoPapel(papel).coluna);
    g.entidade = entidade;
    CriaConsultasRelacionamento(owner, tag, g);
    return g;
}

bool GravaDados(TGravaPapel& g)
{
    // Outside the protected block: a failure here leaves the row's state as it is.
    EscreveEntidade(g);
    AplicaPapel(g);
    return true;
}

void AplicaPapel(TGravaPapel& g)
{
    // After a save that stored nothing the typing goes on the row as the server holds it now; a
    // read that fails leaves it to be read at the next save.
    if (auto* q = dynamic_cast<TQuery*>(g.papel); q && g.aposFalha) {
        const TRetomada r = RetomaSobreAtual(*q, RegistroDoPapel(InfoPapel(g.membro->papel).titulo));
        g.aposFalha = false;
        if (r != TRetomada::Posta)
            Abort();
    }
    // The apply and the link, one unit: a failure undoes both (the row's change pending again, never
    // a row without its link) and puts the row back into edit.
    const auto unidade = [&g] {
        // The entity's ID for the link, also when no entity columns were written before.
        g.entidade->ID = EntidadeAberta().FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
        // The role row refers to the entity's: one a lost transaction took is written again first,
        // put on the entity's row as the server then holds it; what the row being saved copies of
        // it is written again from it.
        const bool pendente =
            F_Entidade2_Detalhe->qryEntidade->Active() && F_Entidade2_Detalhe->qryEntidade->CachedChangesPending();
        F_Entidade2_Detalhe->GravaEntidadePendente();
        if (pendente && EmEdicao(g.papel))
            CopiaEntidade(g);
        if (g.antesDeAplicar)
            g.antesDeAplicar();
        g.papel->ApplyUpdates();
        if (g.depoisDeAplicar)
            g.depoisDeAplicar();
        GaranteRelacionamento(g);
    };
    try {
        if (auto* q = dynamic_cast<TQuery*>(g.papel))
            q->Database()->RunInSavepoint(unidade);
        else
            unidade();
    } catch (...) {
        g.aposFalha = true;
        if (!EmEdicao(g.papel)) {
            g.papel->Edit();
            g.edicaoRetomada = true;
        }
        throw;
    }
    g.edicaoRetomada = false;
    // Kept by the detail screen until its commit, then the cache cleared.
    F_Entidade2_Detalhe->NotaPapelGravado(g.membro->papel, *g.papel);
    g.papel->CommitUpdates();
}

void PerguntaGravar(TGravaPapel& g, const std::function<bool()>& salva, bool& canClose, const std::function<bool()>& condicao)
{
    TDataSet* papel = g.papel;
    if (RetomadaSemNada(g.edicaoRetomada, *papel))
        papel->Cancel();
    if (!EmEdicao(papel) || (condicao && !condicao()))
        return;
    const int resposta = ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                                        ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    if (resposta == ui::mrCancel) {
        canClose = false;
        return;
    }
    if (resposta == ui::mrYes) {
        canClose = false;
        canClose = salva();
    }
}

bool EntidadeAtiva()
{
    return Entidade("ATIVA").toInt() != 0;
}

void RegraAtividade(TDetailGridBase& tela, bool ativa)
{
    HabilitaControles(&tela, ativa);
    if (ativa) {
        tela.B_Grava->setEnabled(false);
    } else {
        tela.B_Sair->setEnabled(true);
        tela.Sair1->setEnabled(true);
    }
}

void GravaSegueEstado(TDetailGridBase& tela, const TDataSet* papel)
{
    // An inactive entity's screen keeps it disabled.
    const bool edita = papel->Active() && EmEdicao(papel) && EntidadeAtiva();
    tela.B_Grava->setEnabled(edita);
    tela.Grava1->setEnabled(edita);
}

void EscondeNovo(TDetailGridBase& tela)
{
    tela.B_Novo->setVisible(false);
    tela.B_Novo->setFixedWidth(0);
}

}  // namespace tavro::entities

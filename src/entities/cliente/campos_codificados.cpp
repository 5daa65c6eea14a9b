// The customer row's coded fields: each an edit with its search button, F3 and the description its
// exit fills; the members as one table, then the members' own rules (region right, route, the two
// layouts, the price-table type registry).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/kit/campo_codificado.h"
#include "entities/cadastros/u_tipo_tabela.h"
#include "entities/entidade/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;

namespace {

// The older lookup: its statement filters on :wordsearch; the value of column resultado.
QVariant PesquisaPalavra(const QString& sql, int resultado)
{
    TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().SetText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// The later lookup with the search panel: result column, search column, operator (1 "Iniciado",
// 2 "Finalizado", 3 "Contendo").
std::function<QVariant()> Pesquisa5(const QString& sql, int resultado, int coluna, int operador, QVariantMap parametros = {})
{
    return [=] { return F_PesquisaGlobal5->Open(sql, parametros, resultado, coluna, operador, pgWordSearch, QString()); };
}

// One member: edit and button by name, the row's code and description, the registry.
struct TMembro {
    const char* edit;
    const char* botao;
    TCampoCodificado campo;
};

// The description of the typed layout number; Null when the text is not a number or not registered.
QVariant DescricaoLayout(const QString& texto, const char* tabela, const char* campo, const char* chave, double& id)
{
    bool numero = false;
    id = texto.toDouble(&numero);
    return numero ? BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo), QString::fromLatin1(chave), QString(), id)
                  : QVariant();
}

}  // namespace

void TF_Entidade2_Cliente::criaCamposCodificados()
{
    auto linha = [](QToolButton* b) { return b->parentWidget()->layout(); };
    const auto ds = [this] { return static_cast<TDataSet*>(qryCliente); };
    // Plain members keep the description when the code is emptied; text members empty it.
    auto plano = [](const char* codigo, const char* descricao, const char* tabela, const char* campo, const char* chave,
                    std::function<QVariant()> pesquisa) {
        return TCampoCodificado{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                                QString::fromLatin1(campo), QString::fromLatin1(chave), true, std::move(pesquisa)};
    };
    auto texto = [plano](const char* codigo, const char* descricao, const char* tabela, const char* campo, const char* chave,
                         std::function<QVariant()> pesquisa) {
        TCampoCodificado c = plano(codigo, descricao, tabela, campo, chave, std::move(pesquisa));
        c.vazioLimpa = true;
        return c;
    };

    TMembro membros[] = {
        {"dbeRegiaoVenda", "sbPesquisaRegiao",
         plano("SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO", "TAVRO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA",
               [this] {
                   const QVariant v = PesquisaPalavra(QStringLiteral("SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" "
                                                                     "FROM TAVRO_FIN.REGIAO_VENDA WHERE (NOME LIKE :wordsearch)"),
                                                      2);
                   if (!v.isNull() && qryCliente->State() == dsBrowse)
                       TravaSituacao(Entidade("ID_ENTIDADE").toDouble());
                   return v;
               })},
        {"DBEdit19", "b_Setor",
         plano("CODIGO_SETOR_ENTREGA", "DESCRICAO_SETOR_ENTREGA", "TAVRO_VEN.SETOR_ENTREGA", "Descricao", "Codigo_Setor_Entrega",
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega \"Código\" "
                                        "FROM TAVRO_VEN.Setor_Entrega "),
                         2, 1, 1))},
        {"DBESITUACAO", "sbPesquisaSituacao",
         plano("CODIGO_SITUACAO", "DESCRICAO_SITUACAO", "TAVRO_FIN.SITUACAO_CLIENTE", "Descricao", "CODIGO_SITUACAO", [] {
             return PesquisaPalavra(QStringLiteral("SELECT /*PRG#4358*/ DESCRICAO \"Descrição\",        CODIGO_SITUACAO \"Código\" "
                                                   "FROM TAVRO_FIN.SITUACAO_CLIENTE WHERE (DESCRICAO LIKE :wordsearch)"),
                                    2);
         })},
        {"DBEdit20", "b_tipo_cadastro",
         plano("CODIGO_TIPO_CADASTRO", "DESCRICAO_TIPO_CADASTRO", "TAVRO_FIN.TIPO_CADASTRO", "Descricao", "Codigo",
               [] {
                   return Pesquisa5(QStringLiteral("SELECT DISTINCT /*PRG#4358*/ T.Descricao \"Descrição\", T.Codigo \"Código\"\n"
                                                   "  FROM Tavro_Fin.Tipo_Cadastro T\n"
                                                   "  JOIN tavro_fin.tipo_cadastro_usuario U ON U.id_tipo_cadastro = T.id_tipo_cadastro\n"
                                                   " WHERE U.usuario = :USUARIO\n"
                                                   " ORDER BY T.Codigo"),
                                    2, 1, 1, {{QStringLiteral("USUARIO"), GetUsuario()}})();
               })},
        {"DBETIPOTAB", "b_tipo_tabela",
         plano("ID_TIPO_TABELA", "DESCRICAO_TIPO_TABELA", "TAVRO_VEN.Tipo_Tabela", "Descricao", "ID_TIPO_TABELA", [] {
             return PesquisaPalavra(QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Tabela \"Código\" \n"
                                                   "  FROM TAVRO_VEN.Tipo_Tabela\n"
                                                   " WHERE Descricao like :wordsearch "),
                                    2);
         })},
        {"dbeTipoFaturamento", "b_TipoFaturamento",
         plano("ID_TIPO_FATURAMENTO", "DESCRICAO_TIPO_FATURAMENTO", "TAVRO_VEN.Tipo_Faturamento", "Descricao", "Id_Tipo_Faturamento", [] {
             return PesquisaPalavra(QStringLiteral("SELECT /*PRG#4358*/ Descricao \"Descrição\", Id_Tipo_Faturamento \"Código\" \n"
                                                   "  FROM TAVRO_VEN.Tipo_Faturamento\n"
                                                   " WHERE Descricao like :wordsearch "),
                                    2);
         })},
        {"edtArquivoExportarFaturamento", "btnArquivoExportarFaturamento",
         texto("ID_ARQUIVO_FATURAMENTO", "DESCRICAO_ARQUIVO_FATURAMENTO", "TAVRO_VEN.ARQUIVO_FATURAMENTO", "DESCRICAO",
               "ID_ARQUIVO_FATURAMENTO",
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ AF.ID_ARQUIVO_FATURAMENTO \"Código\", AF.DESCRICAO \"Descrição\" "
                                        "FROM TAVRO_VEN.ARQUIVO_FATURAMENTO AF ORDER BY AF.DESCRICAO ASC"),
                         1, 1, 2))},
        {"DBEditFormaAnaliseCredito", "b_formaAnaliseCredito",
         texto("FORMA_ANALISE_CREDITO", "DESC_FORMA_ANALISE_CREDITO", "TAVRO_FIN.TIPO_ANALISE_CREDITO", "DESCRICAO",
               "ID_TIPO_ANALISE_CREDITO",
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO \"Descrição\" "
                                        "FROM TAVRO_FIN.TIPO_ANALISE_CREDITO ORDER BY ID_TIPO_ANALISE_CREDITO"),
                         1, 1, 2))},
        {"edtRota", "btnRota",
         texto("ID_CIDADE_REGIAO", "DESCRICAO_CIDADE_REGIAO", {}, {}, {},
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ CR.ID_CIDADE_REGIAO \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\", "
                                        "CR.KM_ROTA \"Km Rota\" FROM TAVRO_FIN.CIDADE_REGIAO CR JOIN TAVRO_FIN.CIDADE C "
                                        "ON C.ID_CIDADE = CR.ID_CIDADE"),
                         1, 2, 3))},
        {"DBE_LayoutEtiqueta", "Btn_LayoutEtiqueta",
         texto("LAYOUT_ETQ_CLIENTE_EXPEDICAO", "LAYOUT_ETQ_CLIENTE_DESCRICAO", {}, {}, {},
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ id_layout_exp \"Código\", descricao \"Descrição\" "
                                        "FROM tavro_ven.layout_exp WHERE ativo = 1"),
                         1, 1, 2))},
        {"DBEdit_LayoutExpedicao", "btn_LayoutExpedicao",
         texto("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_LAYOUT", {}, {}, {},
               Pesquisa5(QStringLiteral("SELECT /*PRG#4358*/ id_layout_arquivo_exp_rec \"Código\", descricao \"Descrição\" "
                                        "FROM tavro_ven.layout_arquivo_exp_rec WHERE expedicao = 1 AND ativo = 1"),
                         1, 1, 2))},
    };
    membros[8].campo.saida = [this](TDataSet*) { edtRotaExit(nullptr); };
    membros[9].campo.saida = [this](TDataSet*) { DBE_LayoutEtiquetaExit(nullptr); };
    membros[10].campo.saida = [this](TDataSet*) { DBEdit_LayoutExpedicaoExit(nullptr); };
    for (TMembro& m : membros) {
        auto* edit = findChild<TDBEdit*>(QString::fromLatin1(m.edit));
        auto* botao = findChild<QToolButton*>(QString::fromLatin1(m.botao));
        entities::LigaCampoCodificado(edit, botao, ds, m.campo);
    }
    // The price-table type registry beside its search.
    auto* tipoTabela = findChild<QToolButton*>(QStringLiteral("b_tipo_tabela"));
    QToolButton* cadastro = entities::NovoBotao(tipoTabela->parentWidget(), "b_cad_tipo_tabela", QStringLiteral("+"),
                                                QStringLiteral("Cadastrar Tipo de Tabela"));
    if (auto* h = qobject_cast<QHBoxLayout*>(linha(tipoTabela)))
        h->insertWidget(h->indexOf(tipoTabela) + 1, cadastro);
    ui::on(cadastro, &QToolButton::clicked, this, [this](bool) { b_cad_tipo_tabelaClick(nullptr); });
}

bool TF_Entidade2_Cliente::PermiteAlterarRegiao()
{
    const QVariant altera = entities::PrimeiroValor(QStringLiteral("SELECT /*PRG#4358*/ alterar_regiao_venda \"ALTERA_REGIAO\"\n"
                                                   "FROM tavro_rh.funcionario\n"
                                                   "WHERE UPPER(username) = UPPER(:username)"),
                                    {{QStringLiteral("username"), GetUsuario()}});
    const bool permite = altera.toInt() == 1 || qryCliente->State() == dsInsert;
    Controle(QStringLiteral("dbeRegiaoVenda"))->setEnabled(permite);
    sbPesquisaRegiao->setEnabled(permite);
    m_regiaoPermitida = permite;
    return permite;
}

void TF_Entidade2_Cliente::edtRotaExit(QObject*)
{
    if (!EmEdicao())
        return;
    TField* rota = Campo("ID_CIDADE_REGIAO");
    TField* descricao = Campo("DESCRICAO_CIDADE_REGIAO");
    if (rota->AsFloat() == 0) {
        descricao->SetAsString(QString());
        return;
    }
    const QVariant texto = entities::PrimeiroValor(QStringLiteral("SELECT /*PRG#4358*/ CONCAT(CD.DESCRICAO, ' - ', CD.UF, ' - ', 'Km Rota ', CR.KM_ROTA)\n"
                                                  "  FROM TAVRO_FIN.CIDADE_REGIAO CR, TAVRO_FIN.CIDADE CD\n"
                                                  " WHERE CD.ID_CIDADE = CR.ID_CIDADE\n"
                                                  "   AND CR.ID_CIDADE_REGIAO = :ROTA"),
                                   {{QStringLiteral("ROTA"), rota->AsFloat()}});
    descricao->SetAsString(texto.toString());
    if (texto.isNull())
        MessageDlg(QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"), MsgKind::Warning, kOK);
}

void TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit(QObject*)
{
    if (!EmEdicao())
        return;
    auto* edit = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBE_LayoutEtiqueta")));
    const QString texto = edit->text().trimmed();
    TField* descricao = Campo("LAYOUT_ETQ_CLIENTE_DESCRICAO");
    if (texto.isEmpty()) {
        descricao->SetAsString(QString());
        return;
    }
    double id = 0;
    const QVariant d = DescricaoLayout(texto, "TAVRO_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", id);
    auto recusa = [&](const QString& mensagem) {
        MessageDlg(mensagem, MsgKind::Error, kOK);
        descricao->SetAsString(QString());
        edit->setFocus();
        Abort();
    };
    if (d.isNull())
        recusa(QStringLiteral("Layout (") + texto + QStringLiteral(") inexistente! Por favor, verifique!"));
    if (LayoutExportacaoAtivo(id) == 0)
        recusa(QStringLiteral("O Layout (") + texto + QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    descricao->SetAsString(d.toString());
}

void TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit(QObject*)
{
    if (!EmEdicao())
        return;
    auto* edit = qobject_cast<TDBEdit*>(Controle(QStringLiteral("DBEdit_LayoutExpedicao")));
    TField* codigo = Campo("ID_LAYOUT_ARQUIVO_EXP_REC");
    TField* descricao = Campo("DESCRICAO_LAYOUT");
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty()) {
        descricao->SetAsString(QString());
        return;
    }
    // 1. it must exist
    double id = 0;
    const QVariant d = DescricaoLayout(texto, "tavro_ven.layout_arquivo_exp_rec", "descricao", "id_layout_arquivo_exp_rec", id);
    descricao->SetAsString(d.toString());
    if (d.toString().isEmpty()) {
        edit->setFocus();
        MessageDlg(QStringLiteral("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"), MsgKind::Error, kOK);
        codigo->Clear();
        Abort();
    }
    // 2. active and of the expedition kind
    const QVariant tipo = entities::PrimeiroValor(QStringLiteral(
                                      " select 'A' query                         from tavro_ven.layout_arquivo_exp_rec   where "
                                      "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 0"
                                      "                   "
                                      " union all                               "
                                      " select 'B' query                         from tavro_ven.layout_arquivo_exp_rec   where "
                                      "id_layout_arquivo_exp_rec = :id_layout_parameto     and ativo                     = 1"
                                      "                       and expedicao                 = 0                   "),
                                  {{QStringLiteral("id_layout_parameto"), id}});
    if (tipo.isNull())
        return;
    edit->setFocus();
    MessageDlg(tipo.toString() == QLatin1String("A")
                   ? QStringLiteral("O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo "
                                    "Expedição/Recepção!")
                   : QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout "
                                    "Arquivo Expedição/Recepção!"),
               MsgKind::Error, kOK);
    codigo->Clear();
    descricao->SetAsString(QString());
    Abort();
}

void TF_Entidade2_Cliente::b_cad_tipo_tabelaClick(QObject*)
{
    auto* tela = TForm::Create<TF_Tipo_Tabela>(nullptr);
    entities::TLiberaTela libera{tela};
    tela->ShowModal();
}

#include "printing/outbound/transporte.h"

#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/outbound/skeleton.h"
#include "platform/db/query.h"

namespace tavro::printing::outbound {

Transporte::Transporte(TRDprint& rd, const FormaTransporte& forma, std::function<void(int, int)> rodape,
                       std::function<void()> cabecalho)
    : m_rd(rd), m_forma(forma), m_rodape(std::move(rodape)), m_cabecalho(std::move(cabecalho)), m_linha(forma.linhaInicial)
{
}

int Transporte::ContaPaginas(int capacidade, const std::vector<double>& valores, const std::vector<int>& linhasLinha)
{
    int paginas = 1;
    int linhas = 0;
    double total = 0;
    bool trazido = false;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const int n = i < linhasLinha.size() ? linhasLinha[i] : 1;
        if (linhas > 0 && linhas + n > (trazido ? capacidade - 1 : capacidade)) {
            ++paginas;
            linhas = 0;
            if (total > 0)
                trazido = true;
        }
        linhas += n;
        total += valores[i];
    }
    return paginas;
}

void Transporte::Prepara(const std::vector<double>& valores, const std::vector<int>& linhas)
{
    m_paginas = ContaPaginas(m_forma.capacidade, valores, linhas);
}

void Transporte::Continua()
{
    ++m_linha;
    ++m_linhasPagina;
}

void Transporte::Passo(int linhas)
{
    bool continua = false;
    if (m_linhasPagina > 0 && m_linhasPagina + linhas > (m_trazido ? m_forma.capacidade - 1 : m_forma.capacidade) &&
        m_pagina < m_paginas) {
        m_linha += m_forma.saltoTransportar;
        m_rd.Imp(m_linha, m_forma.colunaTransportar, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
        for (const Asteriscos& a : m_forma.asteriscos)
            m_rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
        m_rodape(m_pagina, m_paginas);
        m_rd.NovaPagina();
        ++m_pagina;
        m_cabecalho();
        m_linha = m_forma.linhaContinuacao > 0 ? m_forma.linhaContinuacao : m_forma.linhaInicial;
        m_linhasPagina = 0;
        continua = true;
    }
    ++m_linha;
    if (continua && m_total > 0) {
        m_rd.Imp(m_linha, m_forma.colunaDeTransporte, QStringLiteral("DE TRANSPORTE .....  ") + Mascara("###,###,##0.00", m_total));
        ++m_linha;
        m_trazido = true;
    }
    ++m_linhasPagina;
}

void ImprimeItem(TRDprint& rd, Transporte& transporte, const TQuery& itens, const MapaItem& mapa)
{
    if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
        transporte.Passo();
        ImprimeCampos(rd, itens, mapa.produto, transporte.Linha());
        if (Valor(itens, "QUANTIDADE") != 0)
            ImprimeCampos(rd, itens, {&mapa.quantidade, 1}, transporte.Linha());
    } else {
        const QString corpo = Texto(itens, "OBSERVACAO_CORPO");
        if (corpo.isEmpty()) {
            transporte.Passo();
            ImprimeCampos(rd, itens, {&mapa.descricao, 1}, transporte.Linha());
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&mapa.total, 1}, transporte.Linha());
        } else {
            for (const QString& parte : LinhasTextoCorpo(corpo)) {
                transporte.Passo();
                rd.Imp(transporte.Linha(), mapa.colunaCorpo, parte);
            }
        }
    }
    transporte.Soma(Valor(itens, "TOTAL_ITEM"));
}

}  // namespace tavro::printing::outbound

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "casca/motor.h"
#include "plataforma/fatal.h"

namespace lunaveil {
namespace {

constexpr char ESQUEMA[] = "lunaveil";
constexpr char ORIGEM[] = "lunaveil://app";
// A page sends a message as the query of a request for this path, since a request is the one channel for
// which Qt tells the origin of the sender.
constexpr char CAMINHO_DAS_MENSAGENS[] = "/.mensagem";

QString qt(std::string_view texto) { return QString::fromUtf8(texto.data(), std::ssize(texto)); }

class Esquema : public QWebEngineUrlSchemeHandler {
 public:
  Esquema(JanelaDoMotor janela, QObject* dono)
      : QWebEngineUrlSchemeHandler(dono), janela_(std::move(janela)) {}

  void requestStarted(QWebEngineUrlRequestJob* pedido) override {
    const QUrl url = pedido->requestUrl();
    if (url.path() == CAMINHO_DAS_MENSAGENS) {
      const QByteArray mensagem = QByteArray::fromPercentEncoding(url.query(QUrl::FullyEncoded).toLatin1());
      const std::string remetente = pedido->initiator().toEncoded().toStdString();
      responder(pedido, {"", "text/plain"});
      janela_.ao_receber(remetente, mensagem.toStdString());
    } else if (const auto arquivo = janela_.ao_pedir(url.toEncoded().toStdString())) {
      responder(pedido, *arquivo);
    } else {
      pedido->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
  }

 private:
  static void responder(QWebEngineUrlRequestJob* pedido, const ArquivoServido& arquivo) {
    auto* corpo = new QBuffer(pedido);
    corpo->setData(QByteArray::fromStdString(arquivo.corpo));
    pedido->reply(qt(arquivo.tipo).toLatin1(), corpo);
  }

  const JanelaDoMotor janela_;
};

// Qt would copy a page's console to the standard error stream.
class PaginaCalada : public QWebEnginePage {
  using QWebEnginePage::QWebEnginePage;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {
  }
};

QWebEngineScript script_de_documento(const std::string& codigo) {
  QWebEngineScript script;
  script.setSourceCode(qt(codigo));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  return script;
}

class MotorQt : public Motor {
 public:
  std::string origem_propria() const override { return ORIGEM; }

  std::string funcao_de_envio() const override {
    return std::string("(texto) => { const pedido = new XMLHttpRequest(); pedido.open('GET', '") + ORIGEM +
           CAMINHO_DAS_MENSAGENS + "?' + encodeURIComponent(texto)); pedido.send(); }";
  }

  Resultado<> abrir_janela(JanelaDoMotor janela) override {
    // Read when the first profile starts the engine.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", janela.argumentos_navegador.c_str());
    QApplication::setApplicationName(qt(janela.identificador));
    perfil_ = std::make_unique<QWebEngineProfile>("padrao");
    perfil_->scripts()->insert(script_de_documento(janela.script));
    perfil_->installUrlSchemeHandler(ESQUEMA, new Esquema(janela, perfil_.get()));

    const Moldura& moldura = janela.moldura;
    visor_ = std::make_unique<QWebEngineView>();
    visor_->setPage(new PaginaCalada(perfil_.get(), visor_.get()));
    visor_->setWindowTitle(qt(moldura.titulo));
    visor_->setWindowIcon(QIcon(":/icons/128x128.png"));
    visor_->setMinimumSize(moldura.tamanho_minimo.largura, moldura.tamanho_minimo.altura);
    visor_->resize(moldura.tamanho.largura, moldura.tamanho.altura);
    // Loading first: Qt makes a shown window anew for its first page, and it then is no longer maximized.
    auto carregada = navegar(janela.url);
    moldura.maximizada ? visor_->showMaximized() : visor_->show();
    return carregada;
  }

  void executar_script(const std::string& script) override { visor_->page()->runJavaScript(qt(script)); }

  Resultado<> navegar(const std::string& url) override {
    const QUrl destino(qt(url));
    if (!destino.isValid()) return Erro{destino.errorString().toStdString()};
    visor_->load(destino);
    return {};
  }

  bool postar(std::function<void()> tarefa) override {
    return QMetaObject::invokeMethod(&aplicacao_, std::move(tarefa), Qt::QueuedConnection);
  }

  int rodar() override { return QApplication::exec(); }

  void sair(int codigo) override { QApplication::exit(codigo); }

 private:
  // Qt would read options from the real command line.
  char nome_[sizeof ESQUEMA] = "lunaveil";
  char* argumentos_[2] = {nome_, nullptr};
  int quantos_argumentos_ = 1;
  QApplication aplicacao_{quantos_argumentos_, argumentos_};
  std::unique_ptr<QWebEngineProfile> perfil_;
  std::unique_ptr<QWebEngineView> visor_;
};

}  // namespace

std::unique_ptr<Motor> criar_motor(const char* falha) {
  QWebEngineUrlScheme esquema(ESQUEMA);
  esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Open to other origins, so that their calls arrive and can be refused instead of hanging.
  esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                   QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
  QWebEngineUrlScheme::registerScheme(esquema);

  // Qt has no way to fail but to abort after a fatal message.
  static const char* const mensagem_de_falha = falha;
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg) parar_fatal(mensagem_de_falha, texto.toStdString());
    escrever_linha_de_erro(texto.toStdString());
  });
  auto motor = std::make_unique<MotorQt>();
  qInstallMessageHandler(nullptr);
  return motor;
}

}  // namespace lunaveil

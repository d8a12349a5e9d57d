// The only driver of a launcher run: the program checks, downloads, updates itself and opens the
// game when this script asks. Texts come from manifests and error messages too, so all of them
// enter the page through textContent.
(function () {
	'use strict';

	const ESPERA_OFERTA_MS = 3000;
	const ESPERA_APOS_FALHA_EXE_MS = 2500;
	const ESPERA_AUTO_JOGAR_MS = 1800;
	const ESPERAS_RECONEXAO_S = [10, 20, 40, 60];
	const JANELA_VELOCIDADE_MS = 6000;
	const JANELA_MINIMA_MS = 800;
	const CARACTERES_MOTIVO = 140;
	const CARACTERES_VERSAO = 8;
	const SEGUNDO_MS = 1000;
	const MINUTO_S = 60;
	const HORA_S = 3600;
	const MB = 1024 * 1024;
	const GB = 1024 * MB;
	// Keeps an empty line one line high.
	const LINHA_VAZIA = '\u00a0';
	const BOTOES = ['pausar', 'continuar', 'jogar', 'atualizarExe', 'depois'];

	const { invoke, listen: ouvir } = window.LunaveilCasca;

	const gancho = (nome) => document.querySelector(`[data-${nome}]`);
	const acao = (nome) => document.querySelector(`[data-acao="${nome}"]`);
	const ui = {
		selo: gancho('selo'),
		titulo: gancho('titulo'),
		barra: gancho('barra'),
		preenche: gancho('preenche'),
		numeros: gancho('numeros'),
		arquivo: gancho('arquivo'),
		versao: gancho('versao'),
		gotin: gancho('gotin'),
		pausar: acao('pausar'),
		continuar: acao('continuar'),
		jogar: acao('jogar'),
		atualizarExe: acao('atualizar-exe'),
		depois: acao('depois'),
	};

	const exe = window.VXConfigDesktop?.lunaveilExe || '';
	const reconexao = { tentativas: 0, timer: null, fim: 0, ultimoFeito: 0 };
	let plano = null;
	let amostras = [];
	let autoJogar = null;

	// Formats

	function mb(bytes) {
		const numero = (valor, casas) => valor.toLocaleString('pt-BR', { maximumFractionDigits: casas });
		if (bytes >= GB) return `${numero(bytes / GB, 2)} GB`;
		return `${numero(bytes / MB, bytes < 10 * MB ? 1 : 0)} MB`;
	}

	function tempo(segundos) {
		if (!Number.isFinite(segundos) || segundos <= 0) return '';
		if (segundos < MINUTO_S) return 'menos de 1 min';
		const minutos = Math.round((segundos % HORA_S) / MINUTO_S);
		if (segundos < HORA_S) return `${minutos} min`;
		return `${Math.floor(segundos / HORA_S)} h ${minutos} min`;
	}

	// Drawing

	function selo(texto, tipo) {
		ui.selo.textContent = texto;
		if (tipo) ui.selo.dataset.tipo = tipo;
		else delete ui.selo.dataset.tipo;
	}

	function botoes(visiveis) {
		for (const nome of BOTOES) ui[nome].hidden = !visiveis.includes(nome);
	}

	function barra(feito, total) {
		const porcento = total ? Math.min(100, (feito / total) * 100) : 100;
		ui.preenche.style.width = `${porcento.toFixed(1)}%`;
		ui.barra.setAttribute('aria-valuenow', Math.round(porcento));
	}

	function pulando(ligado) {
		ui.gotin.classList.toggle('pula', ligado);
	}

	function rodape() {
		const partes = [];
		if (exe) partes.push(`Lunaveil ${exe}`);
		if (plano) partes.push(`jogo ${String(plano.versao).slice(0, CARACTERES_VERSAO)}`);
		ui.versao.textContent = partes.join(' · ');
	}

	function conferindo(titulo) {
		selo('Conferindo');
		ui.titulo.textContent = titulo;
		botoes([]);
		pulando(true);
	}

	// The launcher's own update

	function conferirExe() {
		conferindo('Conferindo atualizações…');
		invoke('novo_exe').then((oferta) => (oferta ? oferecerExe(oferta) : iniciar()), iniciar);
	}

	function oferecerExe(oferta) {
		pulando(false);
		selo('Nova versão', 'ok');
		ui.titulo.textContent = `Nova versão do Lunaveil (${oferta.versao})`;
		ui.numeros.textContent = `Você está na versão ${oferta.atual}. Atualizando sozinho em poucos segundos.`;
		ui.arquivo.textContent = 'O Lunaveil fecha, instala a versão nova e abre de novo. O jogo já baixado continua no PC.';
		botoes(['atualizarExe', 'depois']);

		const timer = setTimeout(() => ui.atualizarExe.click(), ESPERA_OFERTA_MS);
		ui.atualizarExe.onclick = () => {
			clearTimeout(timer);
			atualizarExe(oferta);
		};
		ui.depois.onclick = () => {
			clearTimeout(timer);
			ui.numeros.textContent = LINHA_VAZIA;
			ui.arquivo.textContent = LINHA_VAZIA;
			iniciar();
		};
	}

	// Success needs no handler: the program ends so that the setup can replace it.
	function atualizarExe({ url, versao }) {
		botoes([]);
		pulando(true);
		ui.arquivo.textContent = 'Baixando a versão nova…';
		invoke('atualizar_exe', { url, versao }).catch((falha) => {
			pulando(false);
			ui.arquivo.textContent = `Não deu para atualizar agora (${falha}). Seguindo com esta versão.`;
			setTimeout(iniciar, ESPERA_APOS_FALHA_EXE_MS);
		});
	}

	// Check, download, play

	function iniciar() {
		conferindo('Conferindo o jogo no seu PC…');
		invoke('verificar').then(seguirPlano, erro);
	}

	function seguirPlano(resposta) {
		plano = resposta;
		rodape();
		if (plano.pronto) {
			pronto(plano.offline);
			return;
		}
		barra(plano.ja_feito, plano.bytes);
		ui.numeros.textContent = `${plano.faltam} arquivo(s) · ${mb(plano.bytes)}`;
		baixar();
	}

	function baixar() {
		amostras = [];
		selo('Baixando');
		const tarefa = plano?.instalado ? 'Atualizando o jogo' : 'Baixando o jogo completo';
		ui.titulo.textContent = `${tarefa} (${mb(plano?.bytes ?? 0)})`;
		botoes(['pausar']);
		pulando(true);
		invoke('baixar');
	}

	// Bytes per second; negative when the program took back the bytes of a failed attempt.
	function medirVelocidade(feito) {
		const agora = performance.now();
		amostras.push({ instante: agora, feito });
		while (amostras.length > 2 && agora - amostras[0].instante > JANELA_VELOCIDADE_MS) amostras.shift();
		const intervalo = agora - amostras[0].instante;
		return intervalo > JANELA_MINIMA_MS ? ((feito - amostras[0].feito) / intervalo) * SEGUNDO_MS : 0;
	}

	function progresso({ feito, total, arquivo }) {
		const velocidade = medirVelocidade(feito);
		if (feito > reconexao.ultimoFeito) reconexao.tentativas = 0;
		reconexao.ultimoFeito = feito;

		barra(feito, total);
		const ritmo = velocidade > 0 ? ` · ${mb(velocidade)}/s · faltam ${tempo((total - feito) / velocidade)}` : '';
		ui.numeros.textContent = `${mb(feito)} de ${mb(total)}${ritmo}`;
		if (arquivo) ui.arquivo.textContent = arquivo;
	}

	function pausado() {
		selo('Pausado');
		ui.titulo.textContent = 'Download pausado';
		botoes(['continuar']);
		pulando(false);
	}

	function pronto(offline) {
		if (offline) selo('Sem conexão');
		else selo('Pronto', 'ok');
		ui.titulo.textContent = offline
			? 'Jogo instalado (não deu para conferir atualizações)'
			: 'Jogo completo e atualizado';
		barra(1, 1);
		ui.numeros.textContent = plano ? `${mb(plano.total)} no seu PC` : '';
		ui.arquivo.textContent = 'Abrindo o jogo…';
		botoes(['jogar']);
		pulando(false);
		ui.jogar.focus();
		clearTimeout(autoJogar);
		autoJogar = setTimeout(jogar, ESPERA_AUTO_JOGAR_MS);
	}

	function jogar() {
		clearTimeout(autoJogar);
		ui.arquivo.textContent = 'Abrindo o jogo…';
		invoke('jogar').catch(erro);
	}

	// Retries

	const semInternet = () => navigator.onLine === false;

	function erro(texto) {
		agendarRetomada(String(texto ?? '').slice(0, CARACTERES_MOTIVO));
	}

	function agendarRetomada(motivo) {
		pararReconexao();
		const espera = ESPERAS_RECONEXAO_S[Math.min(reconexao.tentativas, ESPERAS_RECONEXAO_S.length - 1)];
		reconexao.tentativas += 1;
		reconexao.fim = Date.now() + espera * SEGUNDO_MS;

		selo('Reconectando', 'erro');
		ui.titulo.textContent = semInternet()
			? 'Sem internet: o download continua quando voltar'
			: 'A conexão oscilou: o download continua sozinho';
		botoes(['continuar']);
		pulando(false);

		reconexao.timer = setInterval(() => contar(motivo), SEGUNDO_MS);
		contar(motivo);
	}

	function contar(motivo) {
		const faltam = Math.max(0, Math.ceil((reconexao.fim - Date.now()) / SEGUNDO_MS));
		const espera = semInternet() ? 'Esperando a internet' : `Continuando em ${faltam} s`;
		ui.arquivo.textContent = `${espera} · nada do que já baixou se perde${motivo ? ` (${motivo})` : ''}`;
		if (faltam === 0 && !semInternet()) retomar();
	}

	function pararReconexao() {
		clearInterval(reconexao.timer);
		reconexao.timer = null;
	}

	// With a plan there is no second check: the program kept the manifest of the first.
	function retomar() {
		pararReconexao();
		if (plano) baixar();
		else iniciar();
	}

	// Start

	rodape();

	window.addEventListener('online', () => {
		if (reconexao.timer !== null) retomar();
	});
	ouvir('progresso', (evento) => progresso(evento.payload));
	ouvir('pronto', () => {
		reconexao.tentativas = 0;
		pararReconexao();
		pronto(false);
	});
	ouvir('pausado', pausado);
	ouvir('erro', (evento) => erro(evento.payload));

	ui.continuar.addEventListener('click', retomar);
	ui.pausar.addEventListener('click', () => invoke('pausar'));
	ui.jogar.addEventListener('click', jogar);
	acao('pasta').addEventListener('click', () => invoke('abrir_pasta'));
	document.addEventListener('keydown', (evento) => {
		if (evento.key !== 'Enter' || ui.jogar.hidden) return;
		// The focused button would turn the same press into a click, and so play twice.
		if (evento.target === ui.jogar) evento.preventDefault();
		jogar();
	});

	conferirExe();
})();
